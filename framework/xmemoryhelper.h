// A growable byte buffer with insertion, removal, byte search and stream loading.
#ifndef XMEMORYHELPER_H
#define XMEMORYHELPER_H

#include "xexobject.h"

class XStream;

class XMemoryHelper : public XExObject
{
public:
    XMemoryHelper();
    virtual ~XMemoryHelper();

    virtual unsigned char* GetData(unsigned int offset);
    virtual int FindByte(unsigned char byte, unsigned int start);
    virtual int FindBytes(const void* pattern, unsigned int length, unsigned int start);
    virtual void Remove(unsigned int position, unsigned int count);
    virtual void Insert(unsigned int position, unsigned int count, unsigned int removeCount);
    virtual bool IsPastEnd(unsigned int position);
    virtual bool IsAtEnd(unsigned int position);
    virtual unsigned char* GetPtr(unsigned int offset);
    virtual void InsertBytes(const void* source, unsigned int count, int position);
    virtual void InsertStream(XStream* stream, int position);
    virtual void SetBytes(const void* source, unsigned int count);
    virtual void LoadStream(XStream* stream);
    virtual void Reserve(unsigned int capacity);
    virtual void ReserveDiscard(unsigned int capacity);

    void Empty();
    unsigned int GetSize() const { return m_size; }
    unsigned int GetCapacity() const { return m_capacity; }

private:
    XMemoryHelper(const XMemoryHelper&) = delete;
    XMemoryHelper& operator=(const XMemoryHelper&) = delete;
    unsigned int EndIfNegative(int position);

    unsigned char* m_data;
    unsigned int m_capacity;
    unsigned int m_size;
};

#endif

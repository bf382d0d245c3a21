// A compiled script file loaded whole: records by section tag and name, names by index and
// indexes by name. Load checks the file's whole structure against its size (header, directory,
// name table, the chain of records of every section, and every scene record down to the nodes
// of its expressions), so readers of a loaded file may follow its sizes, counts and offsets; a
// file that fails throws XScriptException and leaves the executer empty.
#ifndef XSCRIPTEXECUTER_H
#define XSCRIPTEXECUTER_H

#include "xscriptobject.h"

class XStream;

class XScriptExecuter : public XScriptObject
{
public:
    enum
    {
        HEADER_SIZE = 16,
        ENTRY_SIZE = 16
    };

    XScriptExecuter();
    virtual ~XScriptExecuter();

    virtual int ReturnZero();
    virtual unsigned int FindName(const char* name);
    virtual const char* GetName(unsigned int index);
    virtual const unsigned char* Find(const char* section, const char* record);
    virtual void Load(XStream* stream);

    // The loaded image (null before Load), and its size in bytes.
    const unsigned char* GetImage() const { return m_image; }
    unsigned int GetImageSize() const { return m_size; }

private:
    XScriptExecuter(const XScriptExecuter&) = delete;
    XScriptExecuter& operator=(const XScriptExecuter&) = delete;

    void Free();
    void ReadImage(XStream* stream);
    void Check() const;
    void CheckNames() const;
    void CheckSection(const unsigned char* entry) const;
    unsigned int EntryCount() const;
    unsigned int NameCount() const;
    const unsigned char* Entry(unsigned int index) const;

    unsigned char* m_image;
    const unsigned char* m_header;
    const unsigned char* m_names;
    unsigned int m_size;
};

#endif

// Maps pointers to 32-bit values by a linear search.
#ifndef XMAPPTRTODWORD_H
#define XMAPPTRTODWORD_H

#include "xarray.h"

class XMapPtrToDWORD : public XObject
{
public:
    struct sEntry
    {
        const void* m_key;
        DWORD m_value;
    };

    void SetAt(const void* key, DWORD value);
    int Lookup(const void* key, DWORD& value) const;
    void RemoveAll() { m_entries.RemoveAll(); }

private:
    int IndexOf(const void* key) const;

    XArray<sEntry, const sEntry&> m_entries;
};

#endif

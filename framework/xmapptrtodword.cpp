#include "xmapptrtodword.h"

int XMapPtrToDWORD::IndexOf(const void* key) const
{
    for (unsigned int i = 0; i < m_entries.GetCount(); ++i)
        if (m_entries.GetPtr(i)->m_key == key)
            return (int)i;
    return -1;
}

void XMapPtrToDWORD::SetAt(const void* key, DWORD value)
{
    int i = IndexOf(key);
    if (i >= 0)
    {
        m_entries.ElementAt(i).m_value = value;
        return;
    }
    sEntry entry = {key, value};
    m_entries.Add(entry);
}

int XMapPtrToDWORD::Lookup(const void* key, DWORD& value) const
{
    int i = IndexOf(key);
    if (i < 0)
        return 0;
    value = m_entries.GetPtr(i)->m_value;
    return 1;
}

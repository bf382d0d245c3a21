// Element policy of XTArray: construction and destruction do nothing,
// relocation is a byte copy.
#ifndef XALLOCATORS_H
#define XALLOCATORS_H

#include <string.h>

template <class TYPE>
class XDataAllocator
{
public:
    TYPE* Construct(TYPE* position, unsigned int) { return position; }
    TYPE* Destroy(TYPE* position, unsigned int) { return position; }
    TYPE* Move(TYPE* destination, const TYPE* source, unsigned int n)
    {
        if (n)  // an empty array's pointers are null, which memmove must not get
            memmove((void*)destination, (const void*)source, n * sizeof(TYPE));
        return destination;
    }
};

#endif

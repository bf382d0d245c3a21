// Little-endian words as data files store them.
#ifndef KVWORDS_H
#define KVWORDS_H

unsigned short XGetWord16(const unsigned char* bytes);
unsigned int XGetWord32(const unsigned char* bytes);

#endif

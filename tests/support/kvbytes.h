// Little-endian words as the program's data files store them, and the canonical WAV header,
// for building test files.
#ifndef KVBYTES_H
#define KVBYTES_H

#include <string>

inline std::string KvLe16(unsigned int value)
{
    return std::string{(char)(value & 0xFF), (char)(value >> 8 & 0xFF)};
}

inline std::string KvLe32(unsigned int value)
{
    return KvLe16(value & 0xFFFF) + KvLe16(value >> 16);
}

// Bytes from pairs of hex digits; blanks between them are left out.
inline std::string KvHex(const std::string& digits)
{
    std::string bytes, pair;
    for (char c : digits)
    {
        if (c == ' ')
            continue;
        pair += c;
        if (pair.size() == 2)
        {
            bytes += (char)std::stoi(pair, 0, 16);
            pair.clear();
        }
    }
    return bytes;
}

// The canonical 44-byte header of a PCM file.
inline std::string KvWavHeader(unsigned int channels, unsigned int bits, unsigned int rate, unsigned int dataSize)
{
    unsigned int block = channels * bits / 8;
    return "RIFF" + KvLe32(36 + dataSize) + "WAVE" + "fmt " + KvLe32(16) + KvLe16(1) + KvLe16(channels) + KvLe32(rate) +
           KvLe32(rate * block) + KvLe16(block) + KvLe16(bits) + "data" + KvLe32(dataSize);
}

#endif

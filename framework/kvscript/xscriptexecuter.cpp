/*
 * Loads a compiled script into one memory block, checks its structure once, then answers lookups
 * by following the sizes and offsets inside that block. Load reads the image, runs Check over the
 * directory, names and sections, and only then sets the header and name pointers that the counting
 * methods depend on. Scene records go through sRecordCheck, whose methods call each other
 * recursively in the order the records are stored and return the bytes consumed, so a parent can
 * demand that its parts fill it exactly. A failed check throws, and Load then empties the
 * executer.
 */
#include "xscriptexecuter.h"
#include <string.h>
#include "kvwords.h"
#include "xscriptexception.h"
#include "xstream.h"

namespace {

const char kMagic[] = "KVSCRIPT";
// Tags are padded with spaces to eight bytes; comparisons cover those eight and leave out the
// terminator.
const char kNameTag[] = "KVNAME  ";
const char kSceneTag[] = "KVSCENE ";

// Throws unless the condition holds: the file is damaged.
void Require(bool condition)
{
    if (!condition)
        XScriptException::Throw();
}

// The records of a scene section, checked against the room each may take: every size, count,
// offset, name index and node kind, down to the nodes of every expression. Each check returns
// the record's size.
struct sRecordCheck
{
    // One signature for the record checks lets Block walk a run of records of whichever kind it is
    // given.
    typedef unsigned int (sRecordCheck::*Check)(const unsigned char* record, unsigned int room);
    enum
    {
        MAX_DEPTH = 4096
    };

    // The name count of the file; a name index must be below it.
    unsigned int names;
    // Current nesting of nodes and objects together. It bounds the recursion, so a deeply nested
    // file throws instead of exhausting the stack.
    unsigned int depth;

    void Name(unsigned int index) const { Require(index < names); }

    // The record's size word: at least minimum, at most room.
    static unsigned int Size(const unsigned char* record, unsigned int room, unsigned int minimum)
    {
        // The size word itself needs four bytes, so the room is tested before it is read.
        Require(room >= 4);
        unsigned int size = XGetWord32(record);
        Require(size >= minimum && size <= room);
        return size;
    }

    // count records one after another; the bytes they take.
    unsigned int Block(Check check, const unsigned char* records, unsigned int room, unsigned int count)
    {
        // Each check returns at most the room it was given, so room - used cannot wrap. An
        // inflated count ends in a throw once the room is used up, because even the smallest
        // record needs bytes.
        unsigned int used = 0;
        for (; count; --count)
            used += (this->*check)(records + used, room - used);
        return used;
    }

    // A block of count records whose offset word must say where it lies (0 when it is empty).
    unsigned int PlacedBlock(Check check, const unsigned char* record, unsigned int size, unsigned int position,
                             unsigned int countAt)
    {
        // The offset word follows the count word and is relative to the record's start. With the
        // count at 40, the offset is at 44; a block of two records at position 60 must store 60
        // there, and an empty one 0.
        unsigned int count = XGetWord32(record + countAt), offset = XGetWord32(record + countAt + 4);
        Require(offset == (count ? position : 0));
        return Block(check, record + position, size - position, count);
    }

    unsigned int Node(const unsigned char* node, unsigned int room)
    {
        // The kind byte must exist before the switch reads it. Depth is raised here and lowered on
        // return; after a throw it no longer matters, since the whole check is abandoned.
        Require(room >= 1 && ++depth <= MAX_DEPTH);
        unsigned int length = 1;
        switch (node[0])
        {
        case 1:
            // A kind byte and eight bytes of payload; the common test below the switch compares
            // this fixed length with the room.
            length = 9;
            break;
        case 2:
            // {n = text + 4, text, NUL}
            Require(room >= 5);
            // Kind byte, length word, text and NUL take text + 6 bytes, which is n + 2. For "abc",
            // n is 7 and the length 9, with the NUL at node[8]. The minimum of 6 also rejects an n
            // so large that adding 2 wraps round to 0 or 1.
            length = XGetWord32(node + 1) + 2;
            Require(length >= 6 && length <= room && node[length - 1] == 0);
            break;
        case 3:
            length += Reference(node + 1, room - 1);
            break;
        case 4:
            length += Reference(node + 1, room - 1);
            length += Arguments(node + length, room - length);
            break;
        case 0x40:
        case 0x41:
        case 0x42:
        case 0x43:
        case 0x45:
            length += Node(node + 1, room - 1);
            // The right operand of 0x45 must be a reference node, kind 3. Its kind byte is looked
            // at only after length < room shows that it lies inside the record.
            Require(node[0] != 0x45 || (length < room && node[length] == 3));
            length += Node(node + length, room - length);
            break;
        default:
            Require(false);
        }
        Require(length <= room);
        --depth;
        return length;
    }

    unsigned int Expression(const unsigned char* record, unsigned int room)
    {
        unsigned int size = Size(record, room, 5);
        // The node must fill the record exactly after the size word; leftover bytes count as
        // damage.
        Require(4 + Node(record + 4, size - 4) == size);
        return size;
    }

    unsigned int Reference(const unsigned char* record, unsigned int room)
    {
        // The minimum of 16 is the size word, the part count and one part without indexes (8 + 8).
        unsigned int size = Size(record, room, 16), position = 8;
        unsigned int parts = XGetWord32(record + 4);
        Require(parts >= 1);
        for (; parts; --parts)
        {
            // Position never passes size, because Block stays within its room, so the subtraction
            // cannot wrap. Each part has a name word and an index count, followed by that many
            // expressions.
            Require(size - position >= 8);
            Name(XGetWord32(record + position));
            unsigned int indexes = XGetWord32(record + position + 4);
            position += 8;
            position += Block(&sRecordCheck::Expression, record + position, size - position, indexes);
        }
        Require(position == size);
        return size;
    }

    unsigned int Arguments(const unsigned char* record, unsigned int room)
    {
        // An empty argument list is just its size and count words, 8 bytes.
        unsigned int size = Size(record, room, 8);
        Require(8 + Block(&sRecordCheck::Expression, record + 8, size - 8, XGetWord32(record + 4)) == size);
        return size;
    }

    unsigned int DottedName(const unsigned char* record, unsigned int room)
    {
        unsigned int size = Size(record, room, 12), count = XGetWord32(record + 4);
        // The division bounds count first, so 4 * count cannot overflow in the last comparison. A
        // size of 16 allows exactly two names.
        Require(count >= 1 && count <= (size - 8) / 4 && size == 8 + 4 * count);
        for (unsigned int index = 0; index < count; ++index)
            Name(XGetWord32(record + 8 + 4 * index));
        return size;
    }

    // Statement records {size, 1, expression} up to the end record {5, 0}.
    unsigned int Statements(const unsigned char* records, unsigned int room)
    {
        unsigned int used = 0;
        for (;;)
        {
            // Five bytes are the size word and kind byte, the least that an end record needs. A
            // list that runs out of room without an end record throws here.
            Require(room - used >= 5);
            const unsigned char* record = records + used;
            if (record[4] == 0)
            {
                Require(XGetWord32(record) == 5);
                return used + 5;
            }
            // The minimum of 10 is the five leading bytes plus the smallest expression record,
            // also five.
            unsigned int size = Size(record, room - used, 10);
            Require(record[4] == 1 && 5 + Expression(record + 5, size - 5) == size);
            used += size;
        }
    }

    unsigned int Procedure(const unsigned char* record, unsigned int room)
    {
        unsigned int size = Size(record, room, 12), parameters = XGetWord32(record + 8);
        Name(XGetWord32(record + 4));
        // Bounding the count by division keeps 12 + 4 * parameters inside the record and free of
        // overflow. With two parameters the statements begin at 20.
        Require(parameters <= (size - 12) / 4);
        for (unsigned int index = 0; index < parameters; ++index)
            Name(XGetWord32(record + 12 + 4 * index));
        unsigned int position = 12 + 4 * parameters;
        Require(position + Statements(record + position, size - position) == size);
        return size;
    }

    unsigned int Property(const unsigned char* record, unsigned int room)
    {
        // Size word, kind byte and the smallest reference (16). Kind 0 has an expression as its
        // value, kind 1 a nested object.
        unsigned int size = Size(record, room, 5 + 16), kind = record[4];
        Require(kind <= 1);
        unsigned int position = 5 + Reference(record + 5, size - 5);
        position += kind ? Object(record + position, size - position) : Expression(record + position, size - position);
        Require(position == size);
        return size;
    }

    unsigned int Variable(const unsigned char* record, unsigned int room)
    {
        // Only the size and name words are examined; anything after them is passed over by the
        // size.
        unsigned int size = Size(record, room, 8);
        Name(XGetWord32(record + 4));
        return size;
    }

    // Type, properties, children, behaviours, events.
    unsigned int Object(const unsigned char* record, unsigned int room)
    {
        // Objects nest through children and through properties of kind 1, so they share the depth
        // limit with expression nodes.
        Require(++depth <= MAX_DEPTH);
        unsigned int size = Size(record, room, 48);
        Name(XGetWord32(record + 4));
        unsigned int position = 48 + DottedName(record + 48, size - 48);
        position += Block(&sRecordCheck::Property, record + position, size - position, XGetWord32(record + 20));
        // Blocks lie in the order children, behaviours, events, while their header words run the
        // other way: 40, 32, 24. Position must follow the stored order, or the offset words would
        // not match.
        position += PlacedBlock(&sRecordCheck::Object, record, size, position, 40);
        position += PlacedBlock(&sRecordCheck::Behaviour, record, size, position, 32);
        position += PlacedBlock(&sRecordCheck::Procedure, record, size, position, 24);
        Require(position == size);
        --depth;
        return size;
    }

    // Type, properties, events.
    unsigned int Behaviour(const unsigned char* record, unsigned int room)
    {
        // Same header size as an object, but only the property count at 20 and the event block at
        // 24 are followed.
        unsigned int size = Size(record, room, 48);
        Name(XGetWord32(record + 4));
        unsigned int position = 48 + DottedName(record + 48, size - 48);
        position += Block(&sRecordCheck::Property, record + position, size - position, XGetWord32(record + 20));
        position += PlacedBlock(&sRecordCheck::Procedure, record, size, position, 24);
        Require(position == size);
        return size;
    }

    // Properties, objects, procedures, events and variables, each block where the header says.
    unsigned int Scene(const unsigned char* record, unsigned int room)
    {
        unsigned int size = Size(record, room, 48);
        Name(XGetWord32(record + 4));
        static const Check checks[] = {&sRecordCheck::Property, &sRecordCheck::Object, &sRecordCheck::Procedure,
                                       &sRecordCheck::Procedure, &sRecordCheck::Variable};
        unsigned int position = 48;
        for (int block = 0; block < 5; ++block)
        {
            // Counts for the five blocks are at 12 to 28, and the words at 32 to 44 say where the
            // first four end. For block 1, the objects, the count is at 16 and the end at 36;
            // block 4 ends with the record.
            unsigned int end = block < 4 ? XGetWord32(record + 32 + 4 * block) : size;
            // Tested before end - position is formed, which would wrap if the ends ran backwards.
            Require(end >= position && end <= size);
            unsigned int count = XGetWord32(record + 12 + 4 * block);
            Require(position + Block(checks[block], record + position, end - position, count) == end);
            position = end;
        }
        return size;
    }
};

}  // namespace

XScriptExecuter::XScriptExecuter() : m_image(0), m_header(0), m_names(0), m_size(0)
{
}

XScriptExecuter::~XScriptExecuter()
{
    Free();
}

void XScriptExecuter::Free()
{
    // The header and name pointers point into the image, so they are cleared together with it.
    if (m_image)
        XDebugFree(m_image);
    m_image = 0;
    m_header = m_names = 0;
    m_size = 0;
}

int XScriptExecuter::ReturnZero()
{
    return 0;
}

unsigned int XScriptExecuter::EntryCount() const
{
    // The header pointer is set only after a successful check, so an empty executer reports no
    // entries.
    return m_header ? XGetWord32(m_header + 12) : 0;
}

const unsigned char* XScriptExecuter::Entry(unsigned int index) const
{
    // Works from m_image, not m_header, because Check calls it before Load has set the header
    // pointer. Entry 0 starts at byte 16, entry 1 at 32.
    return m_image + HEADER_SIZE + ENTRY_SIZE * index;
}

unsigned int XScriptExecuter::NameCount() const
{
    return m_names ? XGetWord32(m_names + 8) : 0;
}

const char* XScriptExecuter::GetName(unsigned int index)
{
    // An index out of range gives an empty text, which also covers an executer with nothing
    // loaded.
    if (index >= NameCount())
        return "";
    // The table holds one word per name, an offset from the start of the image. With the table at
    // 100, name 3 has its offset at 112.
    unsigned int table = XGetWord32(m_names + 12);
    return (const char*)m_image + XGetWord32(m_image + table + 4 * index);
}

unsigned int XScriptExecuter::FindName(const char* name)
{
    if (!name)
        return 0;
    unsigned int count = NameCount();
    // A linear search, so the lowest index wins when a name occurs twice. A null or unknown name
    // gives 0, the same value as the index of the first name.
    for (unsigned int index = 0; index < count; ++index)
        if (strcmp(GetName(index), name) == 0)
            return index;
    return 0;
}

// The name table is the first entry and holds no records, so only the other entries are searched.
const unsigned char* XScriptExecuter::Find(const char* section, const char* record)
{
    char tag[8];
    MakeTag(section, tag);
    if (!record)
        record = "";
    unsigned int entries = EntryCount();
    for (unsigned int index = 1; index < entries; ++index)
    {
        const unsigned char* entry = Entry(index);
        // The search goes on after a match without the record, so several sections with the same
        // tag are all looked through.
        if (memcmp(entry, tag, 8) != 0)
            continue;
        const unsigned char* position = m_image + XGetWord32(entry + 12);
        for (unsigned int count = XGetWord32(entry + 8); count; --count)
        {
            if (strcmp(GetName(XGetWord32(position + 4)), record) == 0)
                return position;
            // The size word leads to the next record; CheckSection has made sure it is at least 8
            // and stays in the image.
            position += XGetWord32(position);
        }
    }
    return 0;
}

void XScriptExecuter::Load(XStream* stream)
{
    // The previous image goes first, so a failed load leaves the executer empty and not holding
    // the old file.
    Free();
    Require(stream != 0);
    try
    {
        ReadImage(stream);
        Check();
    }
    catch (XScriptException*)
    {
        Free();
        throw;
    }
    // Set last: the lookups see the image only after every check has passed.
    m_header = m_image;
    m_names = m_image + HEADER_SIZE;
}

void XScriptExecuter::ReadImage(XStream* stream)
{
    unsigned int size = stream->GetSize();
    // Kept in the member at once, so that Load's Free releases it if a later step throws. An empty
    // stream still gets one byte and is then rejected by the header size test.
    m_image = (unsigned char*)XDebugAlloc(size ? size : 1, 0, XFILE, __LINE__);
    Require(m_image != 0);
    Require(stream->ReadFully(m_image, size) == size);
    m_size = size;
}

void XScriptExecuter::Check() const
{
    // The size test comes first so that the comparison reads only bytes that were loaded.
    Require(m_size >= HEADER_SIZE && memcmp(m_image, kMagic, 8) == 0);
    unsigned int entries = XGetWord32(m_image + 12);
    // Dividing the remaining bytes avoids an overflow in entries * ENTRY_SIZE. A file of 64 bytes
    // has room for (64 - 16) / 16 = 3 entries.
    Require(entries >= 1 && entries <= (m_size - HEADER_SIZE) / ENTRY_SIZE);
    Require(memcmp(Entry(0), kNameTag, 8) == 0);
    CheckNames();
    for (unsigned int index = 1; index < entries; ++index)
        CheckSection(Entry(index));
}

// Every name's offset lies in the file and its string ends there.
void XScriptExecuter::CheckNames() const
{
    const unsigned char* entry = Entry(0);
    unsigned int count = XGetWord32(entry + 8), table = XGetWord32(entry + 12);
    // The table's start is tested first so that m_size - table cannot wrap.
    Require(table <= m_size && count <= (m_size - table) / 4);
    for (unsigned int index = 0; index < count; ++index)
    {
        unsigned int offset = XGetWord32(m_image + table + 4 * index);
        // The terminator must lie before the end of the image, so strcmp on a name cannot run past
        // it.
        Require(offset < m_size && memchr(m_image + offset, 0, m_size - offset) != 0);
    }
}

// The section's records follow each other inside the file, each at least its size and
// name words long; scene records are checked through and through.
void XScriptExecuter::CheckSection(const unsigned char* entry) const
{
    unsigned int position = XGetWord32(entry + 12);
    Require(position <= m_size);
    bool scenes = memcmp(entry, kSceneTag, 8) == 0;
    // Depth returns to 0 after each scene that passes, so one checker serves the whole section.
    sRecordCheck check = {XGetWord32(Entry(0) + 8), 0};
    for (unsigned int count = XGetWord32(entry + 8); count; --count)
    {
        Require(m_size - position >= 8);
        unsigned int size = XGetWord32(m_image + position);
        // The minimum of 8 covers the words Find reads and keeps the walk moving forward; a size
        // of 0 would hold it in place.
        Require(size >= 8 && size <= m_size - position);
        if (scenes)
            check.Scene(m_image + position, size);
        position += size;
    }
}

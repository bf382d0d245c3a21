/*
 * Turns a TGA stream into images the caller has made, in two steps. Open reads the header into
 * m_header, derives the pixel layout from it and keeps the stream. Read carries on from where Open
 * left that stream, so nothing else may move it in between. It checks the images, skips the ID
 * field, readies a palette where one is needed and then loops over the rows: ReadRow points m_row
 * at one file row, and WriteRow copies, splits or expands it into the image. The row block and the
 * read-ahead stream exist only while that loop runs.
 */
#include "xtgaimport.h"

#include <string.h>
#include "kvwords.h"
#include "xbufferedstream.h"
#include "ximage.h"

namespace {

// Header offsets.
enum
{
    ID_LENGTH = 0,
    MAP_TYPE = 1,
    IMAGE_TYPE = 2,
    // MAP_FIRST, MAP_LENGTH, the origins, WIDTH and HEIGHT are the first bytes of 16-bit fields
    // and are read through HeaderWord; the other offsets name single bytes.
    MAP_FIRST = 3,
    MAP_LENGTH = 5,
    MAP_ENTRY_SIZE = 7,
    X_ORIGIN = 8,
    Y_ORIGIN = 10,
    WIDTH = 12,
    HEIGHT = 14,
    DEPTH = 16,
    DESCRIPTOR = 17
};

// Bit of the DESCRIPTOR byte: set when the first row in the file is the top row of the picture.
const unsigned char kTopDown = 0x20;
const unsigned int kReadAheadSize = 4096;
// Raw pixels are read this many bytes (whole rows, at least one) a stream read.
const unsigned int kRawBlockSize = 256 * 1024;
// One entry for each value an 8-bit index can take, so a table of this size needs no range check
// per pixel.
const unsigned int kPaletteSize = 256;

// Succeeds only when the whole count arrived. The result of Read itself is not looked at; got
// starts at 0, so a read that reports nothing counts as short.
bool ReadAll(XStream* stream, void* buffer, unsigned int count)
{
    unsigned int got = 0;
    stream->Read(buffer, count, &got);
    return got == count;
}

}  // namespace

XTgaImport::XTgaImport()
    : m_stream(0),
      m_colorKind(0),
      m_compressed(0),
      m_bytesPerPixel(0),
      m_colorBytes(0),
      m_alphaBytes(0),
      m_row(0),
      m_block(0),
      m_blockRows(0),
      m_rowsLeft(0),
      m_rowsUnread(0),
      m_readAhead(0)
{
    memset(m_header, 0, sizeof m_header);
}

// Nothing to free: the stream is the caller's, and ReadRows gives back its block and read-ahead
// stream before it returns.
XTgaImport::~XTgaImport()
{
}

// Has to come before another Open on the same object, which asserts that no stream is held.
void XTgaImport::Close()
{
    m_stream = 0;
}

int XTgaImport::Open(XStream* stream, sImageInfo& info)
{
    XASSERT(stream != 0);
    XASSERT(m_stream == 0);
    m_stream = 0;
    if (!stream)
        return TGA_NOT_OPEN;
    if (!ReadAll(stream, m_header, HEADER_SIZE))
        return TGA_BAD_HEADER;
    int result = CheckHeader();
    if (result)
        return result;
    // Written only once the header has passed, so a refused file leaves info as it was.
    info.m_size = XSize((int)HeaderWord(WIDTH), (int)HeaderWord(HEIGHT));
    info.m_colorFormat.SetBpp(m_colorBytes * 8);
    if (m_alphaBytes)
        info.m_alphaFormat.SetBpp(8);
    else
        info.m_alphaFormat.Clear();
    // Set last: after any failure above, m_stream is still 0 and Read answers TGA_NOT_OPEN.
    m_stream = stream;
    return 0;
}

unsigned int XTgaImport::HeaderWord(int offset) const
{
    return XGetWord16(m_header + offset);
}

// Besides the layout, refuses what would be misread: a colour map that is missing, has
// entries other than three bytes or reaches past 256 entries; a map in front of true-colour
// or grey pixels; and every depth other than 8 bits for indices and 24 or 32 for colours.
int XTgaImport::CheckHeader()
{
    if (HeaderWord(X_ORIGIN) || HeaderWord(Y_ORIGIN) || m_header[MAP_TYPE] > 1)
        return TGA_BAD_HEADER;
    int type = m_header[IMAGE_TYPE];
    switch (type)
    {
    case 0:
        return TGA_NO_IMAGE;
    case 1:
    case 9:
        m_colorKind = KIND_MAPPED;
        break;
    case 2:
    case 10:
        m_colorKind = KIND_TRUE_COLOR;
        break;
    case 3:
    case 11:
        m_colorKind = KIND_GRAY;
        break;
    default:
        return TGA_BAD_HEADER;
    }
    // The switch has let through only 1-3 and 9-11, the coded kinds being the raw ones plus 8, so
    // one comparison tells them apart.
    m_compressed = type >= 9;
    unsigned int mapLength = HeaderWord(MAP_LENGTH);
    if (m_colorKind == KIND_MAPPED)
    {
        // The sum bounds the later table access: first 16 with length 240 gives 256 and passes,
        // length 241 is refused. Two 16-bit values cannot overflow the sum.
        if (m_header[MAP_TYPE] != 1 || m_header[MAP_ENTRY_SIZE] != 24 ||
            HeaderWord(MAP_FIRST) + mapLength > kPaletteSize)
            return TGA_BAD_HEADER;
    }
    else if (m_header[MAP_TYPE] == 1 && mapLength)
    {
        // PreparePalette reads a map only for KIND_MAPPED; map bytes in front of other pixels
        // would be taken for the first row. A map declared with length 0 has no bytes and does no
        // harm.
        return TGA_BAD_HEADER;
    }
    if (!HeaderWord(WIDTH) || !HeaderWord(HEIGHT))
        return TGA_NO_IMAGE;
    int depth = m_header[DEPTH];
    int alphaBits = m_header[DESCRIPTOR] & 0x0F;
    bool drawable = m_colorKind == KIND_TRUE_COLOR ? depth == 24 || depth == 32 : depth == 8;
    if (!drawable || (alphaBits != 0 && alphaBits != 8) || (alphaBits == 8 && depth == 24))
        return TGA_BAD_DEPTH;
    // Depth 32 gives 4 bytes: 3 of colour and 1 of alpha. Depth 24 gives 3 and 0, depth 8 gives 1
    // and 0. The depth alone decides on alpha, so a 32-bit file whose descriptor states 0 alpha
    // bits still fills the alpha image.
    m_bytesPerPixel = depth / 8;
    m_alphaBytes = depth == 32 ? 1 : 0;
    m_colorBytes = m_bytesPerPixel - m_alphaBytes;
    return 0;
}

int XTgaImport::Read(XImage* color, XImage* alpha)
{
    if (!m_stream)
        return TGA_NOT_OPEN;
    int result = CheckImages(color, alpha);
    if (result)
        return result;
    // Open stopped right after the header, so a relative move over the ID field ends at the colour
    // map, or at the pixels when there is none.
    m_stream->Seek(m_header[ID_LENGTH], XStream::SEEK_FROM_CURRENT);
    XColorPalette temporary;
    XColorPalette* palette = 0;
    result = PreparePalette(color, temporary, palette);
    if (result)
        return result;
    // Only the temporary palette is passed on. With the image's own palette the argument is 0, and
    // WriteRow copies the indices unchanged.
    return ReadRows(color, alpha, palette == &temporary ? palette : 0);
}

// The images must hold the picture: a caller's error otherwise.
int XTgaImport::CheckImages(XImage* color, XImage* alpha) const
{
    XSize size((int)HeaderWord(WIDTH), (int)HeaderWord(HEIGHT));
    XASSERT(color != 0);
    if (!color)
        return TGA_BAD_DEPTH;
    XSize colorSize = color->GetSize();
    int depth = color->GetPixelFormat().GetBpp();
    XColorPalette* palette = color->GetPalette();
    // An 8-bit image needs a palette with all 256 entries, since PreparePalette fills it and the
    // pixels may hold any index. A 24-bit image is accepted for every kind.
    bool indexed = m_colorKind != KIND_TRUE_COLOR && depth == 8 && palette && palette->GetCount() >= kPaletteSize;
    bool fits = colorSize.cx >= size.cx && colorSize.cy >= size.cy && (depth == 24 || indexed);
    if (fits && m_alphaBytes)
    {
        // The alpha image is looked at only when the file has alpha; otherwise it may be null.
        fits = alpha != 0;
        if (fits)
        {
            XSize alphaSize = alpha->GetSize();
            fits = alphaSize.cx >= size.cx && alphaSize.cy >= size.cy && alpha->GetPixelFormat().GetBpp() == 8;
        }
    }
    XASSERT(fits);
    return fits ? 0 : TGA_BAD_DEPTH;
}

// Grey and colour-mapped files: the palette the indices are kept with (an 8-bit colour
// image's own) or expanded through (temporary, for a 24-bit colour image).
int XTgaImport::PreparePalette(XImage* color, XColorPalette& temporary, XColorPalette*& palette)
{
    if (m_colorKind == KIND_TRUE_COLOR)
        return 0;
    if (color->GetPixelFormat().GetBpp() == 8)
    {
        palette = color->GetPalette();
    }
    else
    {
        XPixelFormat entryFormat;
        entryFormat.SetBpp(32);
        if (temporary.Create(entryFormat, kPaletteSize, 0))
            return TGA_NO_MEMORY;
        // Indices outside the file's map find zeroed entries and come out black.
        memset(temporary.GetEntry(0), 0, kPaletteSize * 4);
        palette = &temporary;
    }
    if (m_colorKind == KIND_GRAY)
        return palette->SetGrayRamp() ? TGA_BAD_DEPTH : 0;
    unsigned int length = HeaderWord(MAP_LENGTH);
    unsigned char entries[kPaletteSize * 3];
    // CheckHeader has limited the length to 256, so at most 768 bytes go into entries. This must
    // run before any row is read, because the map lies in front of the pixels.
    if (!ReadAll(m_stream, entries, length * 3))
        return TGA_SHORT_READ;
    palette->SetEntries(HeaderWord(MAP_FIRST), length, entries, 0);
    return 0;
}

int XTgaImport::ReadRows(XImage* color, XImage* alpha, XColorPalette* expand)
{
    int width = (int)HeaderWord(WIDTH), height = (int)HeaderWord(HEIGHT);
    unsigned int rowBytes = (unsigned int)(m_bytesPerPixel * width);
    // Raw files are read a block of rows at a time, coded ones a row at a time.
    m_blockRows = m_compressed ? 1 : (unsigned int)height;
    if (m_blockRows * rowBytes > kRawBlockSize)
        m_blockRows = kRawBlockSize / rowBytes ? kRawBlockSize / rowBytes : 1;
    // Zero makes the first ReadRow of a raw file fill the block instead of stepping m_row on.
    m_rowsLeft = 0;
    m_block = static_cast<unsigned char*>(XDebugAlloc(m_blockRows * rowBytes, 0, XFILE, __LINE__));
    if (!m_block)
        return TGA_NO_MEMORY;
    if (m_compressed)
    {
        // Packet headers are fetched one byte at a time; the buffer spares the file stream a read
        // for each. It is attached only now, after the ID and map were taken from m_stream
        // directly.
        XBufferedStream* readAhead = XNEW(XBufferedStream);
        readAhead->SetBufferSize(kReadAheadSize);
        readAhead->Attach(m_stream);
        m_readAhead = readAhead;
    }
    m_rowsUnread = (unsigned int)height;
    int result = 0;
    bool topDown = (m_header[DESCRIPTOR] & kTopDown) != 0;
    for (int y = 0; y < height && !result; ++y)
    {
        result = ReadRow();
        if (result)
            break;
        // With height 4, a bottom-up file puts its row 0 into image row 3 and its row 3 into image
        // row 0.
        int row = topDown ? y : height - 1 - y;
        unsigned char* colorRow = color->GetPixelPtr(0, row);
        unsigned char* alphaRow = m_alphaBytes ? alpha->GetPixelPtr(0, row) : 0;
        XASSERT(colorRow && (alphaRow || !m_alphaBytes));
        if (!colorRow || (m_alphaBytes && !alphaRow))
            result = TGA_BAD_DEPTH;
        else
            WriteRow(colorRow, alphaRow, expand);
    }
    // Reached after errors as well, as the loop is left by break and not by return; otherwise the
    // block and the read-ahead stream would leak.
    if (m_readAhead)
        m_readAhead->Release();
    m_readAhead = 0;
    XDebugFree(m_block);
    m_block = 0;
    m_row = 0;
    return result;
}

void XTgaImport::WriteRow(unsigned char* color, unsigned char* alpha, XColorPalette* expand) const
{
    int width = (int)HeaderWord(WIDTH);
    const unsigned char* pixel = m_row;
    if (m_alphaBytes)
    {
        // Each 4-byte pixel is split: three bytes to the colour row, the fourth to the alpha row.
        for (int x = 0; x < width; ++x, pixel += 4, color += 3)
        {
            color[0] = pixel[0];
            color[1] = pixel[1];
            color[2] = pixel[2];
            alpha[x] = pixel[3];
        }
    }
    else if (expand)
    {
        const unsigned char* table = expand->GetEntry(0);
        for (int x = 0; x < width; ++x, color += 3)
        {
            // The table has 4-byte entries, so index 5 starts at byte 20; the fourth byte is not
            // used.
            const unsigned char* entry = table + 4 * pixel[x];
            color[0] = entry[0];
            color[1] = entry[1];
            color[2] = entry[2];
        }
    }
    else
    {
        // Source and image have the same pixel size here, 1 byte for indices or 3 for colours;
        // CheckImages has made sure of it.
        memcpy(color, m_row, (size_t)m_bytesPerPixel * width);
    }
}

int XTgaImport::ReadRow()
{
    // The block and the read-ahead stream are set up by ReadRows, so a call outside Read ends
    // here.
    XASSERT(m_stream && m_block && (m_readAhead || !m_compressed));
    if (!m_stream || !m_block || (m_compressed && !m_readAhead))
        return TGA_NOT_OPEN;
    unsigned int rowBytes = m_bytesPerPixel * HeaderWord(WIDTH);
    if (m_compressed)
    {
        m_row = m_block;
        return ReadPacketRow();
    }
    if (m_rowsLeft == 0)
    {
        // The last block may be smaller: 200 rows in blocks of 87 are read as 87, 87 and 26.
        // Asking for a full block at the end would be reported as a short read.
        unsigned int rows = m_blockRows < m_rowsUnread ? m_blockRows : m_rowsUnread;
        if (!ReadAll(m_stream, m_block, rows * rowBytes))
            return TGA_SHORT_READ;
        m_rowsUnread -= rows;
        m_rowsLeft = rows;
        m_row = m_block;
    }
    else
    {
        m_row += rowBytes;
    }
    --m_rowsLeft;
    return 0;
}

// Packets: a byte h, then n = (h & 0x7F) + 1 pixels (h < 0x80) or one pixel repeated n times.
int XTgaImport::ReadPacketRow()
{
    unsigned char* out = m_row;
    unsigned int left = HeaderWord(WIDTH);
    unsigned int size = (unsigned int)m_bytesPerPixel;
    while (left)
    {
        unsigned char h;
        if (!ReadAll(m_readAhead, &h, 1))
            return TGA_SHORT_READ;
        unsigned int n = (h & 0x7Fu) + 1;
        // Checked before anything is stored, so out cannot pass the end of the row: with 3 pixels
        // left, a packet of 5 is refused.
        if (n > left)
            return TGA_PACKET_CROSSES_ROW;
        bool run = (h & 0x80) != 0;
        if (!ReadAll(m_readAhead, out, run ? size : n * size))
            return TGA_SHORT_READ;
        // Source and target overlap, so the one pixel read spreads only if the copy runs forward.
        // For h = 0x83 and 3-byte pixels, n is 4 and 9 bytes go from out to out + 3, each pixel
        // becoming the source of the next.
        if (run)
            XMemCopy(out + size, out, (n - 1) * size);
        out += n * size;
        left -= n;
    }
    return 0;
}

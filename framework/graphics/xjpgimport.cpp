#include "xjpgimport.h"

#include <string.h>
#include <jerror.h>
#include "ximage.h"
#include "xstream.h"

namespace {

const size_t kRefillSize = 4096;
const JDIMENSION kMaxRowsPerCall = 16;

// libjpeg's data source over an XStream; lives in the decompressor's permanent pool.
struct sStreamSource
{
    jpeg_source_mgr m_public;
    XStream* m_stream;
    JOCTET* m_buffer;
    boolean m_startOfFile;
};

// One stream read of size x count bytes; the count of whole items read.
size_t JpgStreamRead(void* buffer, size_t size, size_t count, XStream* stream)
{
    unsigned int got = 0;
    stream->Read(buffer, (unsigned int)(size * count), &got);
    return size ? got / size : 0;
}

void InitSource(j_decompress_ptr decompress)
{
    reinterpret_cast<sStreamSource*>(decompress->src)->m_startOfFile = TRUE;
}

// At the end of the data: an error before any byte, else the library's warning and a
// made-up end marker; the library fills the rows that are missing.
boolean FillInputBuffer(j_decompress_ptr decompress)
{
    sStreamSource* source = reinterpret_cast<sStreamSource*>(decompress->src);
    size_t got = JpgStreamRead(source->m_buffer, 1, kRefillSize, source->m_stream);
    if (got == 0)
    {
        if (source->m_startOfFile)
            ERREXIT(decompress, JERR_INPUT_EMPTY);
        WARNMS(decompress, JWRN_JPEG_EOF);
        source->m_buffer[0] = 0xFF;
        source->m_buffer[1] = JPEG_EOI;
        got = 2;
    }
    source->m_public.next_input_byte = source->m_buffer;
    source->m_public.bytes_in_buffer = got;
    source->m_startOfFile = FALSE;
    return TRUE;
}

void SkipInputData(j_decompress_ptr decompress, long count)
{
    if (count <= 0)
        return;
    jpeg_source_mgr* source = decompress->src;
    while (count > (long)source->bytes_in_buffer)
    {
        count -= (long)source->bytes_in_buffer;
        FillInputBuffer(decompress);
    }
    source->next_input_byte += count;
    source->bytes_in_buffer -= (size_t)count;
}

void TermSource(j_decompress_ptr)
{
}

void AttachSource(j_decompress_ptr decompress, XStream* stream)
{
    j_common_ptr common = reinterpret_cast<j_common_ptr>(decompress);
    sStreamSource* source =
        static_cast<sStreamSource*>((*decompress->mem->alloc_small)(common, JPOOL_PERMANENT, sizeof(sStreamSource)));
    source->m_buffer = static_cast<JOCTET*>((*decompress->mem->alloc_small)(common, JPOOL_PERMANENT, kRefillSize));
    source->m_stream = stream;
    source->m_startOfFile = TRUE;
    source->m_public.init_source = InitSource;
    source->m_public.fill_input_buffer = FillInputBuffer;
    source->m_public.skip_input_data = SkipInputData;
    source->m_public.resync_to_restart = jpeg_resync_to_restart;
    source->m_public.term_source = TermSource;
    source->m_public.bytes_in_buffer = 0;
    source->m_public.next_input_byte = 0;
    decompress->src = &source->m_public;
}

}  // namespace

XJpgImport::XJpgImport() : m_stream(0)
{
    memset(&m_decompress, 0, sizeof m_decompress);
    memset(&m_error, 0, sizeof m_error);
}

XJpgImport::~XJpgImport()
{
    Close();
}

void XJpgImport::Close()
{
    if (m_stream)
        jpeg_destroy_decompress(&m_decompress);
    m_stream = 0;
}

// Nothing with a destructor may live in the frames that the error exit jumps over.
int XJpgImport::Open(XStream* stream, sJpgImageInfo& info)
{
    XASSERT(stream != 0);
    XASSERT(m_stream == 0);
    Close();
    if (!stream)
        return JPG_FAILED;
    m_decompress.err = jpeg_std_error(&m_error);
    m_error.error_exit = ErrorExit;
    m_error.emit_message = EmitMessage;
    m_decompress.client_data = this;
    if (setjmp(m_jump))
    {
        jpeg_destroy_decompress(&m_decompress);
        return JPG_FAILED;
    }
    jpeg_create_decompress(&m_decompress);
    AttachSource(&m_decompress, stream);
    jpeg_read_header(&m_decompress, TRUE);
    if (!ChooseOutput())
    {
        jpeg_destroy_decompress(&m_decompress);
        return JPG_FAILED;
    }
    m_size = XSize((int)m_decompress.image_width, (int)m_decompress.image_height);
    info.m_size = m_size;
    info.m_colorFormat.SetBpp(24);
    m_stream = stream;
    return 0;
}

// Colour pictures are delivered as B, G, R samples (the picture's own pixel order), grey ones
// as one sample.
bool XJpgImport::ChooseOutput()
{
    switch (m_decompress.jpeg_color_space)
    {
    case JCS_GRAYSCALE:
        m_decompress.out_color_space = JCS_GRAYSCALE;
        return true;
    case JCS_YCbCr:
    case JCS_RGB:
        m_decompress.out_color_space = JCS_EXT_BGR;
        return true;
    default:
        return false;
    }
}

int XJpgImport::Read(XImage* destination)
{
    XASSERT(m_stream != 0);
    if (!m_stream)
        return JPG_FAILED;
    if (!Fits(destination))
        return JPG_FAILED;
    if (setjmp(m_jump))
    {
        Close();
        return JPG_FAILED;
    }
    jpeg_start_decompress(&m_decompress);
    DecodeRows(destination);
    jpeg_finish_decompress(&m_decompress);
    return 0;
}

bool XJpgImport::Fits(XImage* destination) const
{
    XASSERT(destination != 0);
    if (!destination)
        return false;
    XSize size = destination->GetSize();
    bool fits = size.cx >= m_size.cx && size.cy >= m_size.cy && destination->GetPixelFormat().GetBpp() == 24;
    XASSERT(fits);
    return fits;
}

// Colour rows are decoded straight into the picture, as many as the library gives a call;
// grey rows go through one row of samples.
void XJpgImport::DecodeRows(XImage* destination)
{
    if (m_decompress.output_components == 3)
    {
        JSAMPROW rows[kMaxRowsPerCall];
        while (m_decompress.output_scanline < m_decompress.output_height)
        {
            JDIMENSION y = m_decompress.output_scanline;
            JDIMENSION count = m_decompress.output_height - y;
            if (count > kMaxRowsPerCall)
                count = kMaxRowsPerCall;
            for (JDIMENSION i = 0; i < count; ++i)
                rows[i] = destination->GetPixelPtr(0, (int)(y + i));
            jpeg_read_scanlines(&m_decompress, rows, count);
        }
        return;
    }
    j_common_ptr common = reinterpret_cast<j_common_ptr>(&m_decompress);
    JSAMPARRAY row = (*m_decompress.mem->alloc_sarray)(common, JPOOL_IMAGE, m_decompress.output_width, 1);
    while (m_decompress.output_scanline < m_decompress.output_height)
    {
        jpeg_read_scanlines(&m_decompress, row, 1);
        if (m_decompress.output_components == 1)
            WriteGrayRow(destination, row[0], m_size.cx, (int)m_decompress.output_scanline - 1);
    }
}

void XJpgImport::WriteRgbRow(XImage* destination, const unsigned char* samples, int count, int y)
{
    unsigned char* pixel = destination->GetPixelPtr(0, y);
    XASSERT(pixel != 0);
    if (!pixel)
        return;
    for (int x = 0; x < count; ++x, pixel += 3, samples += 3)
    {
        pixel[0] = samples[2];
        pixel[1] = samples[1];
        pixel[2] = samples[0];
    }
}

void XJpgImport::WriteGrayRow(XImage* destination, const unsigned char* samples, int count, int y)
{
    unsigned char* pixel = destination->GetPixelPtr(0, y);
    XASSERT(pixel != 0);
    if (!pixel)
        return;
    for (int x = 0; x < count; ++x, pixel += 3)
        pixel[0] = pixel[1] = pixel[2] = samples[x];
}

void XJpgImport::ErrorExit(j_common_ptr decompress)
{
    char message[JMSG_LENGTH_MAX];
    (*decompress->err->format_message)(decompress, message);
    longjmp(static_cast<XJpgImport*>(decompress->client_data)->m_jump, 1);
}

// Warnings (a file cut short, extra bytes before a marker, an unknown JFIF revision or Adobe
// transform) do not stop the decode; they and the trace messages are dropped.
void XJpgImport::EmitMessage(j_common_ptr, int)
{
}

/*
 * Plays a small program of instruction words over a list of frames, each frame being a still image
 * or a packed picture stream. A timer message runs one step, which executes instructions until one
 * of them has to wait, and the instructions switch frames or let the shown one run on. At most one
 * frame is shown at a time, and its data stays locked just that long. A stream is decoded picture
 * by picture into pictures kept by the component, which the sprite shows through crop and mask
 * filters. Frames, labels and instructions are added first, then Play picks a label and SetRunning
 * supplies the timer.
 */
#include "xanimationsc.h"
#include <string.h>
#include "kvwords.h"
#include "xcropfilter.h"
#include "xdibimage.h"
#include "xdiscardabledata.h"
#include "xmaskfilter.h"
#include "xpresentation.h"
#include "xspmdispatch.h"
#include "xstream.h"

namespace {

const unsigned int kHeaderSize = 16;
// The flag of a masked frame is at byte 4, the visible width at 6 and the height at 8.
const unsigned int kFrameHeaderSize = 10;
// The data size is at byte 0 and the number of blocks at 8.
const unsigned int kChunkHeaderSize = 10;
const unsigned int kBlockHeaderSize = 12;
const WORD kMaskedFrame = 2;
const unsigned int kColorPixel = 3;
const unsigned int kMaskPixel = 1;
// The first piece of chunk data read from a stream that does not know its size.
const unsigned int kFirstPiece = 0x10000;

// Words of each instruction, by opcode.
const int kInstructionSize[6] = {2, 3, 2, 1, 1, 2};

XPixelFormat FormatOfDepth(int depth)
{
    XPixelFormat format;
    format.SetBpp(depth);
    return format;
}

// A new picture of the stream starts black and fully transparent; null when the stream's
// size cannot be made.
XDibImage* MakeCleared(const XSize& size, int depth)
{
    XDibImage* image = XNEW(XDibImage)();
    if (!XDATA_CHECK(image->Create(size, FormatOfDepth(depth)) == 0))
    {
        image->Release();
        return 0;
    }
    // Going through the pixel pointer of each row makes the clearing independent of the order in
    // which the rows are stored.
    for (int y = 0; y < size.cy; ++y)
        memset(image->GetPixelPtr(0, y), 0, (size_t)image->GetStride());
    return image;
}

}  // namespace

XBEGIN_DISPATCH_MAP(XAnimationSC, XSpMDispatch::s_id, 0)
XSPM_VALUE(XSpMDispatch::MSG_TIMER, &XThisClass::OnTimer)
XEND_DISPATCH_MAP()

XAnimationSC::XAnimationSC(XPresentation* presentation)
    : XSpriteComponent(presentation),
      m_remainingTicks(0),
      m_currentFrame(-1),
      m_programCounter(-1),
      m_previousCounter(-1),
      m_direction(1),
      m_running(0),
      m_shownImage(0),
      m_timer(0),
      m_maskImage(0),
      m_colorImage(0),
      m_maskFilter(0),
      m_colorCrop(0),
      m_maskCrop(0),
      m_decodedFrames(0),
      m_stream(0),
      m_streamRead(0),
      m_streamDamaged(0)
{
    memset(&m_header, 0, sizeof(m_header));
}

XAnimationSC::~XAnimationSC()
{
    // Stops the timer and unlocks the shown frame while the members they need still exist.
    Reset();
}

void XAnimationSC::Init()
{
    m_shownImage = 0;
    AddReceiver(this, 1, 100);
}

void XAnimationSC::OnTimer(XDispatchState*, DWORD)
{
    Step();
}

// The returned index is what the show and play instructions take as their frame. The data is not
// locked here but when the frame is shown.
int XAnimationSC::AddImageFrame(XDiscardableData* data, DWORD ticks)
{
    XASSERT(data != 0);
    sFrameInfo frame = {FRAME_IMAGE, ticks, data};
    m_frames.Add(frame);
    return (int)m_frames.GetCount() - 1;
}

int XAnimationSC::AddStreamFrame(XDiscardableData* data)
{
    XASSERT(data != 0);
    // The tick count of a stream frame is not consulted; it lasts until its pictures are used up.
    sFrameInfo frame = {FRAME_STREAM, 1, data};
    m_frames.Add(frame);
    return (int)m_frames.GetCount() - 1;
}

void XAnimationSC::AddLabel(int label)
{
    XASSERT(FindLabel(label) == -1);
    if (FindLabel(label) != -1)
        return;
    // A label marks the next instruction to be added, as an index of words: after one show (2
    // words) and one play (3 words) it gets position 5.
    sLabelInfo info = {label, (int)m_program.GetCount()};
    m_labels.Add(info);
}

int XAnimationSC::FindLabel(int label) const
{
    for (unsigned int i = 0; i < m_labels.GetCount(); ++i)
        if (m_labels.ElementAt(i).m_label == label)
            return m_labels.ElementAt(i).m_position;
    return -1;
}

void XAnimationSC::AddShowFrame(int frame)
{
    AddWord(OP_SHOW);
    AddWord(frame);
}

void XAnimationSC::AddPlayTo(int target, int value)
{
    AddWord(OP_PLAY_TO);
    AddWord(target);
    AddWord(value);
}

void XAnimationSC::AddOp2(int n)
{
    AddWord(OP_2);
    AddWord(n);
}

void XAnimationSC::AddOp3()
{
    AddWord(OP_3);
}

void XAnimationSC::AddStop()
{
    AddWord(OP_STOP);
}

void XAnimationSC::AddGotoLabel(int label)
{
    // The label is looked up when the instruction runs, so a jump may name a label that is added
    // later.
    AddWord(OP_GOTO);
    AddWord(label);
}

void XAnimationSC::Play(int label)
{
    int position = FindLabel(label);
    XASSERT(position >= 0);
    if (position < 0)
        return;
    m_programCounter = position;
    // No instruction is at -1, so a play instruction at the label counts as newly started. The
    // first step runs at once, without waiting for the timer; the frame already shown stays as the
    // starting point.
    m_previousCounter = -1;
    m_running = 1;
    Step();
}

// Switches just the timer, not the program: turned off and on again, the program goes on from
// where it stood. Asking twice for the same state changes nothing.
void XAnimationSC::SetRunning(DWORD on)
{
    if (on == 1 && !m_timer)
        m_timer = GetPresentation()->SetTimer(this, 0, XPresentation::REPEAT_FOREVER, 0);
    else if (on == 0 && m_timer)
    {
        GetPresentation()->KillTimer(m_timer);
        m_timer = 0;
    }
}

void XAnimationSC::Reset()
{
    SetRunning(0);
    HideFrame();
}

void XAnimationSC::Halt()
{
    // The shown frame and the timer stay; later steps return at once until Play starts the program
    // again.
    m_running = 0;
}

// Every instruction but a step-ending one leads to another in the same step; a step that
// runs more instructions than the program holds is going round for ever.
void XAnimationSC::Step()
{
    if (m_running != 1)
        return;
    // An instruction has at least one word, so a step without a loop cannot need more rounds than
    // there are words. A jump to its own label, 2 words long, is executed 3 times and then halted.
    for (unsigned int executed = 0; executed <= m_program.GetCount(); ++executed)
        if (!Execute())
            return;
    bool endsItsSteps = false;
    XASSERT(endsItsSteps);
    Halt();
}

bool XAnimationSC::Execute()
{
    int at = m_programCounter;
    int count = (int)m_program.GetCount();
    int opcode = at >= 0 && at < count ? Word(at) : -1;
    // The range test must come before the table look-up, because a counter outside the program
    // gives -1. Operands are covered too, so the cases below can read them without checks. A
    // program that runs off its end without a stop halts here.
    bool complete = opcode >= OP_SHOW && opcode <= OP_GOTO && at + kInstructionSize[opcode] <= count;
    XASSERT(complete);
    if (!complete)
    {
        Halt();
        return false;
    }
    bool goOn = true;
    switch (opcode)
    {
    case OP_SHOW:
        SwitchFrame(Word(at + 1));
        m_programCounter += 2;
        goOn = false;
        break;
    case OP_PLAY_TO:
        goOn = PlayTo();
        break;
    case OP_2:
    case OP_3:
        m_programCounter += kInstructionSize[opcode];
        break;
    // The counter stays on the stop instruction.
    case OP_STOP:
        m_running = 0;
        goOn = false;
        break;
    case OP_GOTO:
        m_programCounter = FindLabel(Word(at + 1));
        XASSERT(m_programCounter >= 0);
        if (m_programCounter < 0)
        {
            m_programCounter = at;
            Halt();
            goOn = false;
        }
        break;
    }
    // PlayTo compares this with the counter: equal means that the same instruction is being
    // continued. After a jump back to a play instruction it holds the position of the jump, so the
    // play starts afresh.
    m_previousCounter = at;
    return goOn;
}

// A target that is the frame shown when the instruction starts could never be met: the
// instruction ends at once.
bool XAnimationSC::PlayTo()
{
    int target = Word(m_programCounter + 1);
    if (m_previousCounter != m_programCounter)
    {
        if (target == m_currentFrame)
        {
            m_programCounter += 3;
            return true;
        }
        // The direction is fixed when the instruction starts and holds for all its steps.
        m_direction = target >= m_currentFrame ? 1 : -1;
    }
    if (!FrameFinished())
        return false;
    int next = m_currentFrame + m_direction;
    if (next == target)
    {
        m_programCounter += 3;
        return true;
    }
    SwitchFrame(next);
    return false;
}

void XAnimationSC::SwitchFrame(int frame)
{
    if (m_currentFrame != -1)
        HideFrame();
    ShowFrame(frame);
}

void XAnimationSC::ShowFrame(int frame)
{
    XASSERT(m_currentFrame == -1);
    if (m_currentFrame != -1)
        HideFrame();
    // An index outside the list shows nothing and leaves no current frame.
    if (frame < 0 || frame >= (int)m_frames.GetCount())
        return;
    const sFrameInfo& info = m_frames.ElementAt(frame);
    bool known = info.m_data && (info.m_type == FRAME_IMAGE || info.m_type == FRAME_STREAM);
    XASSERT(known);
    if (!known)
        return;
    // Set before the data is locked, so that HideFrame releases the frame even when opening it
    // fails.
    m_currentFrame = frame;
    if (info.m_type == FRAME_IMAGE)
    {
        m_remainingTicks = (int)info.m_ticks;
        m_shownImage = static_cast<XImage*>(info.m_data->Lock());
        (void)XDATA_CHECK(m_shownImage != 0);
        SetImage(m_shownImage, 0);
        return;
    }
    OpenStream(info.m_data);
    // The first picture belongs to the step that shows the frame. If opening failed, the damage
    // flag makes this call return before it touches the stream.
    DecodeNextFrame();
}

void XAnimationSC::HideFrame()
{
    if (m_currentFrame == -1)
        return;
    const sFrameInfo& info = m_frames.ElementAt(m_currentFrame);
    if (info.m_type == FRAME_IMAGE)
    {
        // The sprite must let go of the image before the unlock, since the image belongs to the
        // locked data.
        SetImage(0, 0);
        info.m_data->Unlock();
        m_shownImage = 0;
    }
    else
        CloseStream(info.m_data);
    m_currentFrame = -1;
}

// No frame shown has nothing to wait for; a frame of 0 ticks lasts one step, as one of 1.
bool XAnimationSC::FrameFinished()
{
    if (m_currentFrame == -1)
        return true;
    // For a stream the question itself decodes the next picture, so it may be asked just once a
    // step.
    if (m_frames.ElementAt(m_currentFrame).m_type == FRAME_STREAM)
        return DecodeNextFrame();
    // A frame of 3 ticks counts down to 2 and then 1 in the next two steps and is finished in the
    // third.
    if (m_remainingTicks <= 1)
        return true;
    --m_remainingTicks;
    return false;
}

// Stream data: every size, count and position read from the stream is checked against
// what is left of the stream and against the picture before anything is allocated or
// written; a stream that fails a check stops the animation.

void XAnimationSC::OpenStream(XDiscardableData* data)
{
    XASSERT(data != 0 && m_stream == 0);
    if (!data || m_stream)
        return;
    m_streamDamaged = 0;
    m_streamRead = 0;
    m_decodedFrames = 0;
    m_stream = static_cast<XStream*>(data->Lock());
    // The order matters: the pictures take their size from the header. Whatever was made before a
    // failure is freed when the frame is hidden.
    if (!XDATA_CHECK(m_stream != 0) || !ReadHeader() || !CreateStreamImages())
        Damaged();
}

void XAnimationSC::CloseStream(XDiscardableData* data)
{
    if (data)
        data->Unlock();
    m_stream = 0;
    // The sprite drops the filter before the pictures behind it are given up.
    SetImage(0, 0);
    FreeStreamImages();
    m_streamDamaged = 0;
}

void XAnimationSC::Damaged()
{
    // The flag lasts until the stream is closed, so a program restarted over the damaged stream
    // halts again instead of reading on from the middle.
    m_streamDamaged = 1;
    Halt();
}

bool XAnimationSC::ReadStream(void* buffer, unsigned int count)
{
    unsigned int read = 0;
    m_stream->Read(buffer, count, &read);
    // The total is the base for ReadChunkData's limit; it grows by no more than was asked for,
    // whatever the stream reports.
    m_streamRead += read < count ? read : count;
    return XDATA_CHECK(read == count);
}

bool XAnimationSC::ReadHeader()
{
    unsigned char bytes[kHeaderSize];
    if (!ReadStream(bytes, kHeaderSize))
        return false;
    // The fields are taken from their byte offsets, so the padding of the structure has no
    // influence.
    memcpy(m_header.m_magic, bytes, 4);
    m_header.m_frameCount = XGetWord32(bytes + 4);
    m_header.m_width = XGetWord16(bytes + 8);
    m_header.m_height = XGetWord16(bytes + 10);
    m_header.m_reserved = XGetWord16(bytes + 12);
    m_header.m_maskFlag = XGetWord16(bytes + 14);
    return XDATA_CHECK(memcmp(m_header.m_magic, "ZOV ", 4) == 0);
}

bool XAnimationSC::CreateStreamImages()
{
    XSize size(m_header.m_width, m_header.m_height);
    // The depths must agree with the pixel sizes given to DecodeChunk: 24 bits are 3 bytes, and 8
    // bits of mask are 1.
    m_colorImage = MakeCleared(size, 24);
    if (!m_colorImage)
        return false;
    m_colorCrop = XNEW(XCropFilter)();
    m_colorCrop->SetSource(m_colorImage);
    // Without the flag there is no mask picture, and DecodeNextFrame takes a masked frame in such
    // a stream for damage.
    if (m_header.m_maskFlag != 1)
    {
        SetImage(m_colorCrop, 0);
        return true;
    }
    m_maskImage = MakeCleared(size, 8);
    if (!m_maskImage)
        return false;
    // The mask filter blends only pictures of known formats, so it joins the whole colour
    // and mask pictures and the mask crop shows its visible part.
    m_maskFilter = XNEW(XMaskFilter)();
    m_maskFilter->SetImage(m_colorImage);
    m_maskFilter->SetMask(m_maskImage);
    m_maskCrop = XNEW(XCropFilter)();
    m_maskCrop->SetSource(m_maskFilter);
    SetImage(m_maskCrop, 0);
    return true;
}

void XAnimationSC::FreeStreamImages()
{
    // Goes from the outermost filter inwards to the pictures it draws from.
    Keep(m_maskCrop, 0);
    Keep(m_maskFilter, 0);
    Keep(m_maskImage, 0);
    Keep(m_colorCrop, 0);
    Keep(m_colorImage, 0);
}

// Answers true when the stream has no picture left, and false after decoding one or on damage. The
// pictures are not cleared between frames, so a frame need only carry the pixels that change.
bool XAnimationSC::DecodeNextFrame()
{
    if (m_streamDamaged)
    {
        Damaged();
        return false;
    }
    XASSERT(m_stream != 0);
    if (!m_stream)
        return true;
    if (m_decodedFrames >= m_header.m_frameCount)
        return true;
    unsigned char bytes[kFrameHeaderSize];
    if (!ReadStream(bytes, kFrameHeaderSize))
    {
        Damaged();
        return false;
    }
    bool masked = XGetWord16(bytes + 4) == kMaskedFrame;
    XRect visible(0, 0, XGetWord16(bytes + 6), XGetWord16(bytes + 8));
    // The conditions also read the stream, in its own order: the colour chunk first, then the mask
    // chunk of a masked frame. Reordering them would read the wrong bytes.
    if (!XDATA_CHECK(visible.right <= m_header.m_width && visible.bottom <= m_header.m_height) ||
        !XDATA_CHECK(!masked || m_maskImage) || !DecodeChunk(m_colorImage, kColorPixel) ||
        (masked && !DecodeChunk(m_maskImage, kMaskPixel)))
    {
        Damaged();
        return false;
    }
    // The visible part may differ from frame to frame, while the pictures keep the size from the
    // header.
    m_colorCrop->SetRect(visible);
    if (masked)
    {
        m_maskCrop->SetRect(visible);
        SetImage(m_maskCrop, 0);
    }
    else
        SetImage(m_colorCrop, 0);
    ++m_decodedFrames;
    return false;
}

bool XAnimationSC::DecodeChunk(XDibImage* image, unsigned int pixelSize)
{
    unsigned char bytes[kChunkHeaderSize];
    if (!ReadStream(bytes, kChunkHeaderSize))
        return false;
    DWORD size = XGetWord32(bytes);
    unsigned int blocks = XGetWord16(bytes + 8);
    unsigned char* data = 0;
    bool ok = ReadChunkData(size, data);
    for (unsigned int i = 0, offset = 0; ok && i < blocks; ++i)
    {
        // The offset never passes the size, so the subtraction cannot wrap. In a chunk of 30 bytes
        // a first block may hold 30 - 12 = 18 bytes of data; a second block would then find 0
        // bytes left and fail.
        ok = XDATA_CHECK(size - offset >= kBlockHeaderSize);
        if (!ok)
            break;
        const unsigned char* block = data + offset;
        DWORD dataSize = XGetWord32(block);
        ok =
            XDATA_CHECK(dataSize <= size - offset - kBlockHeaderSize) && DecodeBlock(image, pixelSize, block, dataSize);
        offset += kBlockHeaderSize + dataSize;
    }
    // A failed read can leave a buffer behind as well, so this runs on every outcome.
    if (data)
        XDebugFree(data);
    return ok;
}

// A size beyond what is left of a stream that knows its size is damage. A stream that
// reports no size is read in growing pieces, so a damaged size never allocates much more
// than the stream holds.
bool XAnimationSC::ReadChunkData(unsigned int size, unsigned char*& data)
{
    data = 0;
    unsigned int streamSize = m_stream->GetSize();
    unsigned int left = streamSize > m_streamRead ? streamSize - m_streamRead : 0;
    if (streamSize && !XDATA_CHECK(size <= left))
        return false;
    unsigned int piece = streamSize ? size : kFirstPiece;
    for (unsigned int have = 0; have < size; piece = have)
    {
        // Comparing the remainder avoids an overflow of have + piece. Without a known stream size,
        // 0x30000 bytes are read up to 0x10000, 0x20000 and 0x30000, the buffer at most doubling
        // each time; with one, a single round reads everything.
        unsigned int capacity = size - have <= piece ? size : have + piece;
        unsigned char* grown = static_cast<unsigned char*>(XDebugAlloc(capacity, 0, XFILE, __LINE__));
        if (grown && have)
            memcpy(grown, data, have);
        if (data)
            XDebugFree(data);
        data = grown;
        if (!data || !ReadStream(data + have, capacity - have))
            return false;
        have = capacity;
    }
    return true;
}

// A block writes along one row from (x, y): count raw pixels (mode 0) or count control
// codes: 0x80-0xFF skip (c & 0x7F) + 1 pixels, 0x40-0x7F repeat the next pixel (c & 0x3F) + 1
// times, 0x00-0x3F copy the next (c & 0x3F) + 1 pixels.
bool XAnimationSC::DecodeBlock(XDibImage* image, unsigned int pixelSize, const unsigned char* block,
                               unsigned int dataSize)
{
    unsigned int y = XGetWord16(block + 4);
    unsigned int mode = XGetWord16(block + 6);
    unsigned int x = XGetWord16(block + 8);
    unsigned int count = XGetWord16(block + 10);
    const unsigned char* in = block + kBlockHeaderSize;
    XSize size = image->GetSize();
    if (!XDATA_CHECK((int)x < size.cx && (int)y < size.cy))
        return false;
    // Pixels left in the row from x on: 10 for x = 90 in a picture 100 wide. Later writes are
    // measured against it, so a block cannot run into the next row.
    unsigned int room = (unsigned int)size.cx - x;
    unsigned char* out = image->GetPixelPtr((int)x, (int)y);
    if (mode == 0)
    {
        if (!XDATA_CHECK(count <= room && count * pixelSize <= dataSize))
            return false;
        memcpy(out, in, count * pixelSize);
        return true;
    }
    unsigned int used = 0;
    for (unsigned int i = 0; i < count; ++i)
    {
        if (!XDATA_CHECK(used < dataSize))
            return false;
        unsigned int code = in[used++];
        // With 1-byte pixels, the data 0x82, 0x41, p, 0x00, q under a count of 3 skips 3 pixels,
        // writes p twice and copies q: 6 pixels from 5 bytes.
        unsigned int run = (code & (code & 0x80 ? 0x7F : 0x3F)) + 1;
        if (!XDATA_CHECK(run <= room))
            return false;
        // Skipped pixels use up room too. Once the row is full, the next code fails the test
        // above, as a run is at least 1.
        room -= run;
        if (code & 0x80)
        {
            out += run * pixelSize;
            continue;
        }
        // A repeat takes one pixel from the data however long its run is; a copy takes the whole
        // run.
        unsigned int bytes = code & 0x40 ? pixelSize : run * pixelSize;
        if (!XDATA_CHECK(bytes <= dataSize - used))
            return false;
        if (code & 0x40)
            for (unsigned int k = 0; k < run; ++k, out += pixelSize)
                memcpy(out, in + used, pixelSize);
        else
        {
            memcpy(out, in + used, bytes);
            out += bytes;
        }
        used += bytes;
    }
    return true;
}

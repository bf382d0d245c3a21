// The animation component on a stage without a graphics layer: the frame program, the
// "ZOV " stream decoder and damaged streams. No window is involved.
#include <gtest/gtest.h>
#include <string.h>
#include <functional>
#include <string>
#include <vector>
#include "kvmemorystream.h"
#include "kvtest.h"
#include "kvzovwriter.h"
#include "xanimationsc.h"
#include "xdibimage.h"
#include "xdiscardabledata.h"
#include "xpresentation.h"
#include "xrenderer.h"

namespace {

// The caller gets the only reference and has to release the image, or hand it to Frames, which
// does so at its end.
XDibImage* MakePicture(const KvPicture& picture)
{
    XPixelFormat format;
    format.SetBpp(24);
    XDibImage* image = XNEW(XDibImage)();
    image->Create(XSize(picture.width, picture.height), format);
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x)
            memcpy(image->GetPixelPtr(x, y), KvPixelBytes(picture.At(x, y), 3).data(), 3);
    return image;
}

// What a renderer draws over black, as a picture of its size.
KvPicture Drawn(XRenderer* renderer)
{
    // No renderer and an empty one both give a picture of width 0, which the tests take as
    // "nothing is shown".
    if (!renderer || renderer->GetSize().cx <= 0 || renderer->GetSize().cy <= 0)
        return KvPicture();
    XSize size = renderer->GetSize();
    KvPicture black(size.cx, size.cy, 0);
    // The target starts black, so pixels the renderer leaves out or blends have a known
    // background.
    XDibImage* target = MakePicture(black);
    renderer->Render(target, XPoint(0, 0), XRect(size));
    KvPicture drawn(size.cx, size.cy);
    for (int y = 0; y < size.cy; ++y)
        for (int x = 0; x < size.cx; ++x)
        {
            const unsigned char* p = target->GetPixelPtr(x, y);
            // A 24-bit pixel has its low byte first: the bytes C3 B2 A1 are read back as 0xA1B2C3.
            drawn.At(x, y) = (uint32_t)p[2] << 16 | (uint32_t)p[1] << 8 | p[0];
        }
    target->Release();
    return drawn;
}

// A colour seen through a mask value over black, as the mask filter blends it.
uint32_t OverBlack(uint32_t color, uint32_t alpha)
{
    // The one mask value scales all three channels, and the fraction is cut off, not rounded:
    // channel 200 under mask 128 is 200 * 128 / 255 = 100.39, so 100. Rounding here would make the
    // exact comparison of pixels fail.
    uint32_t result = 0;
    for (int shift = 0; shift < 24; shift += 8)
        result |= (uint32_t)(unsigned char)(((color >> shift) & 0xFF) * (alpha / 255.0)) << shift;
    return result;
}

// A picture with runs, repeats and single pixels; seed picks the variant.
// Owns test frames: each discardable data locks to the picture or stream it was made for;
// a stream starts again from its first byte on every first lock.
class Frames : public XObject
{
public:
    ~Frames()
    {
        for (XDiscardableData* data : m_data)
        {
            // The pointer to the object is stored in the data's info, so it is read before the
            // data is released. The object goes last because the data refers to it.
            XExObject* object = reinterpret_cast<XExObject*>((size_t)data->GetInfo()->m_owner[0]);
            data->Release();
            object->Release();
        }
    }

    XDiscardableData* Picture(const KvPicture& picture) { return Make(MakePicture(picture), false); }
    XDiscardableData* Stream(const std::string& bytes) { return Make(XNEW(KvMemoryStream)(bytes), true); }
    KvMemoryStream* StreamOf(XDiscardableData* data)
    {
        return reinterpret_cast<KvMemoryStream*>((size_t)data->GetInfo()->m_owner[0]);
    }

    DWORD OnData(DWORD operation, XDiscardableData*, XDiscardableData::sInfo* info)
    {
        XExObject* object = reinterpret_cast<XExObject*>((size_t)info->m_owner[0]);
        switch (operation)
        {
        case XDiscardableData::OP_LOAD:
        case XDiscardableData::OP_RELOCK:
            // Just streams have a position to set back. Without this a stream frame shown a second
            // time would go on reading behind its last picture.
            if (info->m_owner[1])
                static_cast<KvMemoryStream*>(object)->Seek(0, XStream::SEEK_FROM_START);
            // The locked data is the object itself and not a copy, so it has to stay alive for as
            // long as the data can be locked.
            info->m_data = object;
            return 1;
        case XDiscardableData::OP_DISCARD:
            // The object is kept, so that a later load can hand it out again.
            info->m_data = 0;
            return 0;
        default:
            return 1;
        }
    }

private:
    XDiscardableData* Make(XExObject* object, bool stream)
    {
        XDiscardableData* data = XNEW(XDiscardableData)();
        // The pointer is kept in a DWORD, which holds it whole where addresses have 32 bits.
        data->GetInfo()->m_owner[0] = (DWORD)(size_t)object;
        data->GetInfo()->m_owner[1] = stream ? 1 : 0;
        data->GetInfo()->m_name = "frame";
        // The handler is bound to this object, so Frames must outlive every component that still
        // shows one of its frames.
        data->SetHandler(this, static_cast<XDiscardableData::Handler>(&Frames::OnData));
        // The reference from XNEW stays in this list; callers get a borrowed pointer and do not
        // release it.
        m_data.push_back(data);
        return data;
    }

    std::vector<XDiscardableData*> m_data;
};

class XAnimationSCTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_animation = XNEW(XAnimationSC)(&m_stage);
        m_animation->Init();
    }
    // The table tests also call this and SetUp between cases, to give each case a component with
    // no frames, labels or program. The frames of earlier cases stay in m_frames until the fixture
    // ends.
    void TearDown() override { m_animation->Release(); }

    // Image frames of one colour each, with the given ticks.
    void AddImageFrames(const std::vector<DWORD>& ticks)
    {
        for (size_t i = 0; i < ticks.size(); ++i)
            m_animation->AddImageFrame(m_frames.Picture(KvPicture(2, 2, 0x111111 * (uint32_t)(i + 1))), ticks[i]);
    }
    // A stream frame shown by the program "0: show it, play on to frame 9, stop".
    void PlayStream(XDiscardableData* data)
    {
        m_animation->AddStreamFrame(data);
        m_animation->AddLabel(0);
        m_animation->AddShowFrame(0);
        // The target lies beyond the single stream frame, so the instruction does not end while
        // the stream still has pictures to show.
        m_animation->AddPlayTo(9, 0);
        m_animation->AddStop();
        m_animation->Play(0);
    }
    KvPicture Shown() { return Drawn(m_animation->GetRenderer()); }
    // The frame shown after Play and after each further step.
    std::string FramesOverSteps(int label, int steps)
    {
        // Gives one number more than there are steps, as Play itself already shows a frame; -1
        // stands for no frame.
        std::string frames;
        m_animation->Play(label);
        frames += std::to_string(m_animation->GetCurrentFrame());
        for (int i = 0; i < steps; ++i)
        {
            m_animation->Step();
            frames += " " + std::to_string(m_animation->GetCurrentFrame());
        }
        return frames;
    }

    KvAssertRecorder m_checks;
    XPresentation m_stage;
    Frames m_frames;
    // Released in TearDown, which runs before the frames and the stage are destroyed.
    XAnimationSC* m_animation = 0;
};

}  // namespace

TEST_F(XAnimationSCTest, TheFrameProgramShowsFramesStepByStep)
{
    // Each case builds a program in a fresh component, plays a label and writes down the current
    // frame after Play and after every step. Showing a frame ends a step; labels and gotos run on
    // within the same one.
    struct Case
    {
        const char* what;
        std::vector<DWORD> ticks;
        std::function<void(XAnimationSC*)> program;
        int label;
        int steps;
        const char* frames;
        // Whether the program is still running after the last step: 0 once it has reached its
        // stop.
        DWORD running;
    } cases[] = {
        {"a frame of 3 ticks is replaced on the third step; the target is not shown",
         {3, 1, 1},
         [](XAnimationSC* a) {
             a->AddLabel(0);
             a->AddShowFrame(0);
             // Play and two steps show frame 0 for its three ticks. The third step brings frame 1
             // and the fourth frame 2. The fifth would bring 3, the target, so the instruction
             // ends and the stop keeps frame 2.
             a->AddPlayTo(3, 100);
             a->AddStop();
         },
         0,
         6,
         "0 0 0 1 2 2 2",
         0},
        {"backwards to -1 from frame 2",
         {1, 1, 1},
         [](XAnimationSC* a) {
             a->AddLabel(0);
             a->AddShowFrame(2);
             // The target is below the frame shown, so the count goes down. As the target itself
             // is left out, it takes -1 to get frame 0 shown.
             a->AddPlayTo(-1, 0);
             a->AddStop();
         },
         0,
         4,
         "2 1 0 0 0",
         0},
        {"backwards to a lower target",
         {1, 1, 1, 1},
         [](XAnimationSC* a) {
             a->AddLabel(0);
             a->AddShowFrame(3);
             // From 3 the count reaches 2; the next frame would be the target 1, so 2 stays.
             a->AddPlayTo(1, 0);
             a->AddStop();
         },
         0,
         3,
         "3 2 2 2",
         0},
        {"a loop through goto",
         {1, 1, 1},
         [](XAnimationSC* a) {
             a->AddLabel(0);
             a->AddShowFrame(0);
             a->AddPlayTo(2, 0);
             // When the play-to ends, this goto and the show-frame behind the label run in the
             // same step, so frame 0 follows frame 1 directly and no step is lost.
             a->AddGotoLabel(0);
         },
         0,
         5,
         "0 1 0 1 0 1",
         1},
        {"goto to another label, and play from it",
         {1, 1, 1},
         [](XAnimationSC* a) {
             a->AddLabel(0);
             a->AddShowFrame(0);
             // Play stops at the show-frame before it, so the goto is not reached until the first
             // step, which then shows frame 2.
             a->AddGotoLabel(7);
             a->AddLabel(7);
             a->AddShowFrame(2);
             a->AddStop();
         },
         0,
         3,
         "0 2 2 2",
         0},
        {"play starts at its label",
         {1, 1, 1},
         [](XAnimationSC* a) {
             a->AddLabel(0);
             a->AddShowFrame(0);
             // Playing label 7 enters the program here, so frame 0 is not shown at all.
             a->AddLabel(7);
             a->AddShowFrame(1);
             a->AddStop();
         },
         7,
         2,
         "1 1 1",
         0},
        {"stop keeps the frame",
         {1, 1},
         [](XAnimationSC* a) {
             a->AddLabel(0);
             a->AddShowFrame(1);
             a->AddStop();
         },
         0,
         2,
         "1 1 1",
         0},
        {"opcodes 2 and 3 are skipped",
         {1, 1},
         [](XAnimationSC* a) {
             a->AddLabel(0);
             // Neither opcode uses up a step: frame 1 is there as soon as Play returns.
             a->AddOp2(5);
             a->AddOp3();
             a->AddShowFrame(1);
             a->AddStop();
         },
         0,
         1,
         "1 1",
         0},
        {"playing to the frame shown ends the instruction at once",
         {1, 1, 1},
         [](XAnimationSC* a) {
             a->AddLabel(0);
             a->AddShowFrame(1);
             // Frame 1 is both shown and the target, so the instruction takes no step of its own
             // and the first step already shows frame 2.
             a->AddPlayTo(1, 0);
             a->AddShowFrame(2);
             a->AddStop();
         },
         0,
         2,
         "1 2 2",
         0},
        {"a frame that does not exist shows nothing",
         {1},
         [](XAnimationSC* a) {
             a->AddLabel(0);
             // There is just frame 0. The program is not broken off by this: it goes on to its
             // stop, and no assertion is raised.
             a->AddShowFrame(4);
             a->AddStop();
         },
         0,
         1,
         "-1 -1",
         0},
        {"a frame of 0 ticks lasts one step",
         {0, 1},
         [](XAnimationSC* a) {
             a->AddLabel(0);
             // A count of 0 acts like 1; the first step already moves on to frame 1.
             a->AddShowFrame(0);
             a->AddPlayTo(2, 0);
             a->AddStop();
         },
         0,
         2,
         "0 1 1",
         0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        AddImageFrames(c.ticks);
        c.program(m_animation);
        EXPECT_EQ(c.frames, FramesOverSteps(c.label, c.steps));
        EXPECT_EQ(c.running, m_animation->IsRunning());
    }
    EXPECT_EQ(0u, m_checks.AssertCount());
    // The recorder keeps two counts: assertions for faults in the program, data checks for faults
    // in a stream. A good run raises neither.
    EXPECT_EQ(0u, m_checks.DataCheckCount());
}

TEST_F(XAnimationSCTest, AnImageFrameShowsItsPictureAndIsLockedWhileShown)
{
    KvPicture first = KvZovPattern(3, 2, 1);
    KvPicture second = KvZovPattern(4, 3, 2);
    XDiscardableData* a = m_frames.Picture(first);
    XDiscardableData* b = m_frames.Picture(second);
    m_animation->AddImageFrame(a, 1);
    m_animation->AddImageFrame(b, 1);
    m_animation->AddLabel(0);
    m_animation->AddShowFrame(0);
    // Two show-frames in a row need a step each, so both pictures can be looked at.
    m_animation->AddShowFrame(1);
    m_animation->AddStop();

    m_animation->Play(0);
    EXPECT_EQ(first.pixels, Shown().pixels);
    // A shown frame holds exactly one lock, and moving to the next one must give it back;
    // otherwise its data would stay locked with nobody using it.
    EXPECT_EQ(1u, a->GetLockCount());
    m_animation->Step();
    EXPECT_EQ(second.pixels, Shown().pixels);
    // The component takes on the size of the picture shown, here going from 3 by 2 to 4 by 3.
    EXPECT_EQ(XSize(4, 3), m_animation->GetRect().Size());
    EXPECT_EQ(0u, a->GetLockCount());
    EXPECT_EQ(1u, b->GetLockCount());

    // Reset drops the frame, its renderer and its lock together.
    m_animation->Reset();
    EXPECT_EQ(-1, m_animation->GetCurrentFrame());
    EXPECT_EQ(nullptr, m_animation->GetRenderer());
    EXPECT_EQ(0u, b->GetLockCount());
}

// The presentation timer steps the program once a frame while running is on.
TEST_F(XAnimationSCTest, RunningStepsOncePerPresentationFrame)
{
    AddImageFrames({1, 1, 1, 1});
    m_animation->AddLabel(0);
    m_animation->AddShowFrame(0);
    m_animation->AddPlayTo(4, 0);
    m_animation->AddGotoLabel(0);
    m_animation->Play(0);
    m_animation->SetRunning(1);
    // Switching on what is already on must change nothing; registered twice with the timer, the
    // component would move two frames at a time.
    m_animation->SetRunning(1);
    std::string frames;
    for (int i = 0; i < 3; ++i)
    {
        m_stage.Frame(40, 0);
        frames += std::to_string(m_animation->GetCurrentFrame());
    }
    // Play showed frame 0, so three presentation frames bring 1, 2 and 3.
    EXPECT_EQ("123", frames);

    m_animation->SetRunning(0);
    m_stage.Frame(40, 0);
    EXPECT_EQ(3, m_animation->GetCurrentFrame());
    m_animation->SetRunning(1);
    m_stage.Frame(40, 0);
    // The pause kept the place in the program. From frame 3 the next would be the target 4, so the
    // goto leads back to frame 0.
    EXPECT_EQ(0, m_animation->GetCurrentFrame());

    // Reset has to end the running too: the presentation frame after it must not bring a picture
    // back.
    m_animation->Reset();
    m_stage.Frame(40, 0);
    EXPECT_EQ(-1, m_animation->GetCurrentFrame());
    EXPECT_EQ(0u, m_checks.AssertCount());
}

// A program is built in code: its faults are assertions, and none of them runs on for ever.
TEST_F(XAnimationSCTest, BrokenProgramsStopWithAnAssertion)
{
    // A step goes on until an instruction ends it. A loop in which none does would hang the
    // program, so the component has to notice it, assert and stop.
    struct Case
    {
        const char* what;
        std::function<void(XAnimationSC*)> program;
    } cases[] = {
        {"goto to itself",
         [](XAnimationSC* a) {
             a->AddLabel(0);
             a->AddGotoLabel(0);
         }},
        {"a play-to loop that never ends a step",
         [](XAnimationSC* a) {
             a->AddShowFrame(0);
             a->AddLabel(0);
             // Frame 0 is shown and the target is 1, so the instruction is over at once. The goto
             // leads straight back to it, and no frame is shown in between.
             a->AddPlayTo(1, 0);
             a->AddGotoLabel(0);
         }},
        {"running past the end",
         [](XAnimationSC* a) {
             a->AddLabel(0);
             // No stop follows, so the program runs off its last instruction.
             a->AddOp3();
         }},
        {"goto to an unknown label",
         [](XAnimationSC* a) {
             a->AddLabel(0);
             a->AddGotoLabel(3);
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        AddImageFrames({1, 1});
        c.program(m_animation);
        // Takes away what the case before recorded, so that the count below belongs to this
        // program.
        m_checks.Clear();
        m_animation->Play(0);
        m_animation->Step();
        // Further steps on a stopped program must not set it going again.
        m_animation->Step();
        EXPECT_EQ(0u, m_animation->IsRunning());
        EXPECT_GE(m_checks.AssertCount(), 1u);
    }
    m_checks.Clear();
    // The component is still the one of the last case, where label 0 alone is defined.
    m_animation->Play(5);
    EXPECT_EQ(1u, m_checks.AssertCount()) << "a label that is not defined";
    m_animation->AddLabel(9);
    m_animation->AddLabel(9);
    // The count includes the one from Play above: the first AddLabel(9) adds nothing and the
    // second adds one.
    EXPECT_EQ(2u, m_checks.AssertCount()) << "a label added twice";
}

TEST_F(XAnimationSCTest, TheDecoderWritesTheCodesOfABlock)
{
    const uint32_t A = 0xA1B2C3, B = 0x445566, C = 0x778899;
    auto px = [](uint32_t color) { return KvPixelBytes(color, 3); };
    // The upper bits of a code choose what it does and the lower ones hold the length less one.
    // From 0x00 it copies pixels that follow, from 0x40 it repeats one pixel and from 0x80 it
    // skips, so 0x42 repeats 3 times and 0x81 skips 2. A skipped pixel keeps the colour of the
    // picture before.
    struct Case
    {
        const char* what;
        unsigned int mode;
        unsigned int x;
        // The number of codes, or of raw pixels in mode 0. The mixed case has 4 codes, which cover
        // 1 + 1 + 2 + 1 = 5 pixels, the whole row.
        unsigned int count;
        std::string data;
        std::vector<int> row;  // a colour, or -1 for the pixel of the picture before
    } cases[] = {
        {"0x42 writes its pixel three times", 1, 0, 1, "\x42" + px(A), {(int)A, (int)A, (int)A, -1, -1}},
        {"0x81 skips two pixels", 1, 0, 2, "\x81" + std::string(1, '\0') + px(A), {-1, -1, (int)A, -1, -1}},
        {"0x01 copies the two pixels after it", 1, 0, 1, "\x01" + px(A) + px(B), {(int)A, (int)B, -1, -1, -1}},
        {"codes start at the block's column", 1, 2, 1, "\x41" + px(C), {-1, -1, (int)C, (int)C, -1}},
        {"mixed codes up to the row's end",
         1,
         0,
         4,
         "\x80\x40" + px(A) + "\x01" + px(B) + px(C) + "\x80",
         {-1, (int)A, (int)B, (int)C, -1}},
        {"any mode but 0 is coded", 7, 3, 1, "\x41" + px(B), {-1, -1, -1, (int)B, (int)B}},
        {"mode 0 copies raw pixels", 0, 1, 3, px(A) + px(B) + px(C), {-1, (int)A, (int)B, (int)C, -1}},
        {"no codes change nothing", 1, 0, 0, "", {-1, -1, -1, -1, -1}},
    };
    KvPicture before = KvZovPattern(5, 2, 7);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        KvZovWriter writer(5, 2, 0);
        writer.AddPicture(before, false);
        // The second frame has a single block, for row 1. Its fields are row, mode, column, count
        // and data.
        writer.AddFrame(0, 5, 2, {{1, c.mode, c.x, c.count, c.data}});
        PlayStream(m_frames.Stream(writer.Bytes()));
        // Play has shown the first picture; this step decodes the block on top of it.
        m_animation->Step();
        // Row 0 is compared as well, so a block that writes outside its row is noticed.
        KvPicture expected = before;
        for (int x = 0; x < 5; ++x)
            if (c.row[x] != -1)
                expected.At(x, 1) = (uint32_t)c.row[x];
        EXPECT_EQ(expected.pixels, Shown().pixels);
    }
    EXPECT_EQ(0u, m_checks.AssertCount());
    EXPECT_EQ(0u, m_checks.DataCheckCount());
}

// Whole pictures, raw or coded, each later one a delta to the one before, with and without
// masks, and a visible part that changes from frame to frame. The coded streams tell no size.
TEST_F(XAnimationSCTest, StreamsDecodeOnePictureAStep)
{
    const int w = 70, h = 5;
    std::vector<KvPicture> colors, masks;
    for (uint32_t i = 0; i < 3; ++i)
    {
        KvPicture color = i ? colors.back() : KvZovPattern(w, h, 11);
        KvPicture change = KvZovPattern(w, h, 20 + i);
        // Picture 0 changes every second pixel of its pattern, picture 1 every third of picture 0
        // and picture 2 every fourth of picture 1. The deltas thus have pixels to skip as well as
        // pixels to write.
        for (size_t p = 0; p < color.pixels.size(); p += 2 + i)
            color.pixels[p] = change.pixels[p];
        colors.push_back(color);
        masks.push_back(KvZovPattern(w, h, 30 + i, 255));
    }
    // The middle mask lets everything through. The renderer must still report transparency, as
    // that depends on there being a mask and not on its values.
    masks[1].pixels.assign(masks[1].pixels.size(), 255);
    // The second picture shows 67 by 3 pixels of 70 by 5. The third is a delta to the whole second
    // one, so the hidden part has to be decoded and kept too.
    const XSize visible[3] = {XSize(w, h), XSize(w - 3, h - 2), XSize(w, h)};
    for (int coded = 0; coded < 2; ++coded)
        for (int masked = 0; masked < 2; ++masked)
        {
            SCOPED_TRACE(std::string(coded ? "coded" : "raw") + (masked ? " with masks" : " without masks"));
            TearDown();
            SetUp();
            KvZovWriter writer(w, h, masked);
            for (int i = 0; i < 3; ++i)
            {
                // Raw pictures are complete in themselves, and the first coded one has nothing
                // before it to differ from.
                bool delta = coded && i > 0;
                KvZovChunk color =
                    coded ? KvCodedChunk(colors[i], 3, delta ? &colors[i - 1] : 0) : KvRawChunk(colors[i], 3);
                KvZovChunk mask;
                if (masked)
                    mask = coded ? KvCodedChunk(masks[i], 1, delta ? &masks[i - 1] : 0) : KvRawChunk(masks[i], 1);
                writer.AddFrame(masked ? 2 : 0, visible[i].cx, visible[i].cy, color, mask);
            }
            // The two image frames take the indexes 0 and 1, so the stream becomes frame 2.
            AddImageFrames({1, 1});
            XDiscardableData* stream = m_frames.Stream(writer.Bytes());
            if (coded)
                m_frames.StreamOf(stream)->ClaimSize(0);
            m_animation->AddStreamFrame(stream);
            m_animation->AddLabel(0);
            m_animation->AddShowFrame(2);
            // Playing downwards shows that the end of a stream leads to frame 1, in the direction
            // of play, and not to the next higher index.
            m_animation->AddPlayTo(0, 0);
            m_animation->AddStop();
            m_animation->Play(0);
            for (int i = 0; i < 3; ++i)
            {
                SCOPED_TRACE("picture " + std::to_string(i));
                if (i)
                    m_animation->Step();
                // The pictures of a stream all belong to one frame, so the index stays while the
                // picture changes.
                EXPECT_EQ(2, m_animation->GetCurrentFrame());
                // Just the visible part is compared, taken from the top left of the full picture.
                KvPicture expected(visible[i].cx, visible[i].cy);
                for (int y = 0; y < expected.height; ++y)
                    for (int x = 0; x < expected.width; ++x)
                        expected.At(x, y) =
                            masked ? OverBlack(colors[i].At(x, y), masks[i].At(x, y)) : colors[i].At(x, y);
                EXPECT_EQ(visible[i], m_animation->GetRect().Size());
                EXPECT_TRUE(expected.pixels == Shown().pixels);
                EXPECT_EQ(masked ? XCAPS_TRANSPARENT : 0u, m_animation->GetRenderer()->GetCaps() & XCAPS_TRANSPARENT);
            }
            // The stream has finished: the program moves on to the next frame.
            m_animation->Step();
            EXPECT_EQ(1, m_animation->GetCurrentFrame());
            // Leaving the stream frame gives back its lock, as with an image frame.
            EXPECT_EQ(0u, stream->GetLockCount());
        }
    EXPECT_EQ(0u, m_checks.AssertCount());
    EXPECT_EQ(0u, m_checks.DataCheckCount());
}

// Frame count 2: the first picture when shown, the second on the next step, finished on the
// step after; shown again, the stream starts from its first picture.
TEST_F(XAnimationSCTest, AStreamFrameLastsUntilItsLastPicture)
{
    KvPicture first = KvZovPattern(6, 3, 3), second = KvZovPattern(6, 3, 4);
    KvZovWriter writer(6, 3, 0);
    writer.AddPicture(first, true);
    // A delta to the first picture, so it comes out right only if the first is still in place when
    // it is decoded.
    writer.AddPicture(second, true, &first);
    m_animation->AddStreamFrame(m_frames.Stream(writer.Bytes()));
    AddImageFrames({1});
    m_animation->AddLabel(0);
    m_animation->AddShowFrame(0);
    m_animation->AddPlayTo(2, 0);
    // The image frame at index 1 lies between two rounds of the stream.
    m_animation->AddGotoLabel(0);

    m_animation->Play(0);
    EXPECT_EQ(first.pixels, Shown().pixels);
    m_animation->Step();
    EXPECT_EQ(second.pixels, Shown().pixels);
    m_animation->Step();
    EXPECT_EQ(1, m_animation->GetCurrentFrame());
    // The next index would be the target 2, so the goto shows the stream frame again. Locking it
    // anew puts the stream back to its start.
    m_animation->Step();
    EXPECT_EQ(0, m_animation->GetCurrentFrame());
    EXPECT_EQ(first.pixels, Shown().pixels);
    EXPECT_EQ(0u, m_checks.AssertCount());
    EXPECT_EQ(0u, m_checks.DataCheckCount());
}

// Every offset, size and count of a stream is checked: a damaged stream is reported as a
// data error and stops the animation; nothing outside the damaged row changes.
TEST_F(XAnimationSCTest, DamagedStreamsStopTheAnimation)
{
    const int w = 4, h = 3;
    const uint32_t A = 0xA1B2C3;
    const std::string a = KvPixelBytes(A, 3);
    const KvPicture good = KvZovPattern(w, h, 5);
    const KvPicture goodMask = KvZovPattern(w, h, 6, 255);
    // A stream of one good picture and then the given bytes as its second frame.
    auto after = [&](const std::string& frame, unsigned int maskFlag = 0) {
        // The good first picture shows that the decoder was working before the damage, and gives
        // known pixels to compare with afterwards.
        KvZovWriter writer(w, h, maskFlag);
        if (maskFlag)
            writer.AddPicture(good, false, 0, &goodMask);
        else
            writer.AddPicture(good, false);
        writer.AddFrameBytes(frame);
        // The frame is appended as plain bytes, so the count is set by hand to make the decoder
        // try to read it.
        writer.SetFrameCount(2);
        return writer.Bytes();
    };
    // Wraps one block into an otherwise correct frame, so the block's own fields are the only
    // thing that can be wrong.
    auto block = [&](unsigned int y, unsigned int mode, unsigned int x, unsigned int count, const std::string& data) {
        KvZovChunk chunk = {{y, mode, x, count, data}};
        return KvZovWriter::FrameBytes(0, w, h, KvChunkBytes(chunk));
    };
    // The size in the header can differ from that of the picture behind it, as these streams have
    // to fail at the header.
    auto header = [&](unsigned int width, unsigned int height, const char* magic) {
        KvZovWriter writer(width, height, 0);
        writer.SetMagic(magic);
        writer.AddPicture(good, false);
        return writer.Bytes();
    };
    std::string goodChunk = KvChunkBytes(KvRawChunk(good, 3));
    // Overwrites bytes without changing the length, so everything behind them stays where it was.
    auto patched = [](std::string bytes, size_t at, const std::string& with) {
        return bytes.replace(at, with.size(), with);
    };
    std::string hugeSize, twoBlocks, blockTooLong;
    // So close to the 32-bit limit that adding a position to it can wrap: 0xFFFFFFF0 + 16 is 0. A
    // check that adds first would let it pass.
    KvPut32(hugeSize, 0xFFFFFFF0u);
    KvPut16(twoBlocks, 2);
    KvPut32(blockTooLong, 200);
    std::string oneBlock = KvChunkBytes({{1, 0, 0, 1, a}});

    // The rows have 4 pixels, and most cases miss by little: 0x84 skips 5, 0x43 at column 1
    // repeats 4 times up to column 4, and 0x01 at column 3 copies 2.
    struct Case
    {
        const char* what;
        std::string stream;
        // The value h names no row: the damage is met before a row is written, or lies outside the
        // colours, so every row must still hold the first picture.
        int row;                // the row the damage is in; -1: no picture is shown at all
        long long claimedSize;  // what the stream tells as its size; -1: what it holds
    } cases[] = {
        {"a magic other than \"ZOV \"", header(w, h, "ZOX "), -1, -1},
        {"a header cut short", header(w, h, "ZOV ").substr(0, 10), -1, -1},
        {"a picture without width", header(0, h, "ZOV "), -1, -1},
        {"a picture too large to make", header(65535, 65535, "ZOV "), -1, -1},
        {"a stream that ends before its frame count", after(""), h, -1},
        {"a frame header cut short", after(std::string(5, '\0')), h, -1},
        {"a visible part wider than the picture", after(KvZovWriter::FrameBytes(0, w + 1, h, goodChunk)), h, -1},
        {"a mask chunk without a mask plane", after(KvZovWriter::FrameBytes(2, w, h, goodChunk, goodChunk)), h, -1},
        {"a chunk larger than the rest of the stream",
         after(KvZovWriter::FrameBytes(0, w, h, patched(goodChunk, 0, hugeSize))), h, -1},
        {"a stream shorter than it claims", after(KvZovWriter::FrameBytes(0, w, h, goodChunk)).substr(0, 150), h,
         100000},
        {"a chunk larger than a stream that tells no size holds",
         after(KvZovWriter::FrameBytes(0, w, h, patched(goodChunk, 0, hugeSize))), h, 0},
        {"more blocks than the chunk holds", after(KvZovWriter::FrameBytes(0, w, h, patched(oneBlock, 8, twoBlocks))),
         1, -1},
        {"block data past the chunk", after(KvZovWriter::FrameBytes(0, w, h, patched(oneBlock, 10, blockTooLong))), 1,
         -1},
        {"a row below the picture", after(block(h, 0, 0, 1, a)), h, -1},
        {"a column right of the picture", after(block(1, 0, w, 1, a)), 1, -1},
        {"raw pixels past the row", after(block(1, 0, 2, 3, a + a + a)), 1, -1},
        {"raw pixels past the block data", after(block(1, 0, 0, 3, a + a)), 1, -1},
        {"a repeat past the row", after(block(1, 1, 1, 1, "\x43" + a)), 1, -1},
        {"a skip past the row", after(block(1, 1, 0, 1, "\x84")), 1, -1},
        {"a copy past the row", after(block(1, 1, 3, 1, "\x01" + a + a)), 1, -1},
        {"a copy past the block data", after(block(1, 1, 0, 1, "\x02" + a + a)), 1, -1},
        {"a repeat without its pixel", after(block(1, 1, 0, 1, "\x41" + a.substr(0, 2))), 1, -1},
        {"more codes than the block holds", after(block(2, 1, 0, 3, "\x40" + a + "\x40" + a)), 2, -1},
        {"a mask block past the row",
         after(KvZovWriter::FrameBytes(2, w, h, goodChunk, KvChunkBytes({{0, 1, 0, 1, "\x47\x80"}})), 1), h, -1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        m_checks.Clear();
        XDiscardableData* data = m_frames.Stream(c.stream);
        // 0 counts as a claim here, that of a stream which tells no size, so -1 is what leaves the
        // stream alone.
        if (c.claimedSize >= 0)
            m_frames.StreamOf(data)->ClaimSize((unsigned int)c.claimedSize);
        PlayStream(data);
        // Damage in the header or size is found by Play already; the other streams show their
        // first picture and fail on the step.
        if (c.row != -1)
        {
            EXPECT_EQ(0u, m_checks.DataCheckCount()) << "the first picture is good";
            m_animation->Step();
        }
        EXPECT_EQ(0u, m_animation->IsRunning());
        EXPECT_GE(m_checks.DataCheckCount(), 1u);
        // Bad data comes from outside the program, so it must not be reported as a programming
        // fault.
        EXPECT_EQ(0u, m_checks.AssertCount());
        if (c.row == -1)
            EXPECT_EQ(0, Shown().width);
        else if (std::string(c.what) != "a mask block past the row")
        {
            // The mask case does not get here: its picture is drawn through the mask, so its
            // pixels differ from the good ones in any case.
            KvPicture shown = Shown();
            // Ends the test on a wrong width, as the loops below would read outside the picture.
            ASSERT_EQ(w, shown.width);
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w && y != c.row; ++x)
                    EXPECT_EQ(good.At(x, y), shown.At(x, y)) << x << ", " << y;
        }
        // It stays stopped; playing it again reads it again and stops again.
        m_animation->Step();
        m_animation->Play(0);
        m_animation->Step();
        EXPECT_EQ(0u, m_animation->IsRunning());
        EXPECT_EQ(0u, m_checks.AssertCount());
        m_animation->Reset();
        // A lock left behind by the failed decoding would show here.
        EXPECT_EQ(0u, data->GetLockCount());
    }
}

// Every allocation of a component, its frames and its stream pictures is freed with it.
TEST(XAnimationSC, NothingIsLeftAfterTheComponentIsDestroyed)
{
    KvAssertRecorder checks;
    // Taken before the stage and the frames exist, so whatever they allocate is counted as well.
    unsigned long long checkpoint = XGetAllocationSerial();
    {
        XPresentation stage;
        Frames frames;
        XAnimationSC* animation = XNEW(XAnimationSC)(&stage);
        animation->Init();
        KvPicture color = KvZovPattern(9, 4, 1), mask = KvZovPattern(9, 4, 2, 255);
        KvZovWriter writer(9, 4, 1);
        writer.AddPicture(color, true, 0, &mask);
        // A coded delta without a mask of its own, in a stream that has a mask plane.
        writer.AddPicture(KvZovPattern(9, 4, 3), true, &color);
        animation->AddImageFrame(frames.Picture(color), 2);
        animation->AddStreamFrame(frames.Stream(writer.Bytes()));
        animation->AddLabel(0);
        animation->AddShowFrame(0);
        animation->AddPlayTo(2, 0);
        animation->AddGotoLabel(0);
        animation->Play(0);
        animation->SetRunning(1);
        for (int i = 0; i < 3; ++i)
            stage.Frame(40, 0);
        // The image frame lasts 2 ticks, so the first presentation frame keeps it, the second
        // shows the stream's first picture and the third its second.
        EXPECT_EQ(1, animation->GetCurrentFrame());
        // Released while running and with the stream frame locked, so the component has to leave
        // the timer and give back its lock by itself. The frames and the stage go after it, at the
        // end of the block.
        animation->Release();
    }
    EXPECT_EQ("", KvLeaksSince(checkpoint));
    EXPECT_EQ(0u, checks.AssertCount());
}

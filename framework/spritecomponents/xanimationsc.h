// A sprite that shows frames under a small frame program. An image frame shows one picture
// for a number of steps; a stream frame decodes a "ZOV " stream, one run-length coded
// 24-bit picture (optionally with an 8-bit mask) per step, each on top of the last.
// A presentation timer sends message 5 every frame while it runs; each message is one step.
//
// Program words: 0 frame (show it; the step ends); 1 target value (play towards target,
// one frame each time the shown one has finished; the target is not shown); 2 n and 3 (no
// effect, skipped); 4 (stop); 5 label (continue at the label).
#ifndef XANIMATIONSC_H
#define XANIMATIONSC_H

#include "xspritecomponent.h"
#include "xtarray.h"

class XCropFilter;
class XDibImage;
class XDiscardableData;
class XImage;
class XMaskFilter;
class XStream;

class XAnimationSC : public XSpriteComponent
{
    XDECLARE_DISPATCH_MAP(XAnimationSC)
public:
    enum
    {
        FRAME_IMAGE = 0,
        FRAME_STREAM = 1
    };
    enum
    {
        OP_SHOW = 0,
        OP_PLAY_TO = 1,
        OP_2 = 2,
        OP_3 = 3,
        OP_STOP = 4,
        OP_GOTO = 5
    };

    // An image frame's data locks to an XImage, a stream frame's to an XStream.
    struct sFrameInfo
    {
        DWORD m_type;
        DWORD m_ticks;
        XDiscardableData* m_data;
    };

    struct sLabelInfo
    {
        int m_label;
        int m_position;  // the program word the label stands before
    };

    // The 16 bytes at the start of a stream.
    struct sStreamHeader
    {
        char m_magic[4];
        DWORD m_frameCount;
        WORD m_width;
        WORD m_height;
        WORD m_reserved;
        WORD m_maskFlag;
    };

    explicit XAnimationSC(XPresentation* presentation);
    virtual ~XAnimationSC();

    // 1 starts a timer that steps every frame, 0 kills it.
    virtual void SetRunning(DWORD on);
    virtual void AddLabel(int label);
    virtual void AddGotoLabel(int label);
    virtual void AddStop();
    virtual void AddOp3();
    virtual void AddOp2(int n);
    virtual void AddPlayTo(int target, int value);
    virtual void AddShowFrame(int frame);
    virtual void Step();
    // Starts the program at the label with one step at once.
    virtual void Play(int label);
    virtual int AddStreamFrame(XDiscardableData* data);
    virtual int AddImageFrame(XDiscardableData* data, DWORD ticks);
    // Stops the timer and hides the shown frame.
    virtual void Reset();
    // Once, after construction: the component takes its timer messages itself.
    virtual void Init();

    int FindLabel(int label) const;
    void SwitchFrame(int frame);
    void ShowFrame(int frame);
    void HideFrame();
    bool FrameFinished();
    void OpenStream(XDiscardableData* data);
    void CloseStream(XDiscardableData* data);
    // True when every picture of the open stream has been decoded.
    bool DecodeNextFrame();

    int GetCurrentFrame() const { return m_currentFrame; }
    DWORD IsRunning() const { return m_running; }
    int GetProgramCounter() const { return m_programCounter; }

    void OnTimer(XDispatchState* state, DWORD id);

private:
    int Word(int index) const { return m_program.ElementAt((unsigned int)index); }
    void AddWord(int word) { m_program.Add(word); }
    // Runs the instruction at the counter; false when the step ends with it.
    bool Execute();
    bool PlayTo();
    // A program that must not run on: stops it.
    void Halt();
    bool CreateStreamImages();
    void FreeStreamImages();
    // Damaged stream data stops the animation; nothing more is read from the stream.
    void Damaged();
    bool ReadStream(void* buffer, unsigned int count);
    bool ReadHeader();
    bool DecodeChunk(XDibImage* image, unsigned int pixelSize);
    // The block data of a chunk in a new allocation (none for size 0); false on damage.
    bool ReadChunkData(unsigned int size, unsigned char*& data);
    static bool DecodeBlock(XDibImage* image, unsigned int pixelSize, const unsigned char* block,
                            unsigned int dataSize);

    int m_remainingTicks;
    int m_currentFrame;
    XTArray<sFrameInfo> m_frames;
    XTArray<int> m_program;
    XTArray<sLabelInfo> m_labels;
    int m_programCounter;
    int m_previousCounter;
    int m_direction;
    DWORD m_running;
    XImage* m_shownImage;
    DWORD m_timer;
    XDibImage* m_maskImage;
    XDibImage* m_colorImage;
    XMaskFilter* m_maskFilter;  // the colour picture through the mask picture
    XCropFilter* m_colorCrop;   // the visible part of the colour picture
    XCropFilter* m_maskCrop;    // the visible part of the masked picture
    sStreamHeader m_header;
    DWORD m_decodedFrames;
    XStream* m_stream;
    // Bytes read from the open stream; what is left of it bounds every size read from it.
    unsigned int m_streamRead;
    DWORD m_streamDamaged;
};

#endif

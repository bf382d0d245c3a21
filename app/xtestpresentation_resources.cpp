// The resource tree of the application presentation: images (and the unused sounds and
// animations) kept by name as discardable data, loading TGA and JPEG pictures, data files
// below System\ and text renderers over the twelve fonts.
#include "xtestpresentation.h"

#include <stdio.h>
#include <string.h>
#include "xapp.h"
#include "xdibimage.h"
#include "xfiledirectory.h"
#include "xfilestream.h"
#include "xformatedtextrenderer.h"
#include "xjpgimport.h"
#include "xmaskfilter.h"
#include "xmemorymanager.h"
#include "xpreloadmanager.h"
#include "xpreloadstream.h"
#include "xsoundal.h"
#include "xtgaimport.h"
#include "xwavimport.h"

namespace {

// Keeps named resources in a tree and loads their contents on request. Adding a name only stores
// an XDiscardableData with its directory and a handler; the file is read when that handler,
// OnImageData or OnSoundData, is called to load, and dropped when it is called to discard. Both
// handlers then pass the operation to OnResourceData, which keeps the memory manager's
// registrations in step. InitResources has to run before an image is added or fetched. The
// remaining methods load pictures and sounds directly, without the tree, and build text renderers.
const char kImages[] = "Images";
const char kSounds[] = "Sounds";
const char kAnims[] = "Anim";

// Gives 0 when there is no application or its manager is of another type; OnResourceData then
// skips the registrations and still answers as usual.
XMemoryManager* MemoryManager()
{
    XApp* app = XApp::GetApp();
    return app ? dynamic_cast<XMemoryManager*>(app->GetMemoryManager()) : 0;
}

// The copy belongs to the XDiscardableData it is stored in and is freed by OnResourceData in case
// 4. The text must not be null.
char* CopyText(const char* text)
{
    unsigned int size = (unsigned int)strlen(text) + 1;
    char* copy = (char*)XDebugAlloc(size, 0, XFILE, __LINE__);
    memcpy(copy, text, size);
    return copy;
}

}  // namespace

const char XTestPresentation::s_loadFailed[] = "Nepodařilo se nahrát soubor";

// Creates the group that AddImage and GetImage look up; without it FindGroup asserts and they get
// nothing.
int XTestPresentation::InitResources()
{
    m_resources.AddPath(kImages);
    return 0;
}

// Every payload goes, also that of an image whose name is a folder of other images.
void XTestPresentation::FreeNode(XResourceNode* node)
{
    // Children go first, by recursion, and empty child slots are skipped. The nodes themselves
    // stay in the tree.
    for (XResourceNode::ChildIterator child = node->ChildrenBegin(); child != node->ChildrenEnd(); ++child)
        if (*child)
            FreeNode(*child);
    XDiscardableData*& payload = node->GetData();
    if (payload)
        payload->Release();
    // Clearing the slot through the reference makes a second FreeResources harmless and lets
    // AddResource fill the node again.
    payload = 0;
}

// Releases the payloads of the whole tree, starting at its root, and keeps the names.
void XTestPresentation::FreeResources()
{
    FreeNode(&m_resources);
}

// Does not create a missing group: it asserts and returns 0, which the callers check.
XTestPresentation::XResourceNode* XTestPresentation::FindGroup(const char* group)
{
    XResourceNode* node = m_resources.FindPath(group);
    XASSERT(node != 0);
    return node;
}

// Registers a name under an existing group without reading its file. The result is the address of
// the node's slot, not of the data, so it shows the new payload if the same name is added again;
// it is 0 when the group or node is missing.
XDiscardableData** XTestPresentation::AddResource(const char* group, const char* name,
                                                  XDiscardableData::Handler handler, XDirectory* directory, DWORD a,
                                                  DWORD b, DWORD c)
{
    XResourceNode* groupNode = FindGroup(group);
    XResourceNode* node = groupNode ? groupNode->AddPath(name) : 0;
    XASSERT(node != 0);
    if (!node)
        return 0;
    XDiscardableData* data = XNEW(XDiscardableData)();
    XDiscardableData::sInfo* info = data->GetInfo();
    // These words are for the handler: OnImageData passes the first to LoadImageFile, and
    // OnSoundData passes all three to the preload stream.
    info->m_owner[0] = a;
    info->m_owner[1] = b;
    info->m_owner[2] = c;
    // The handler casts this back to XDirectory*. No reference is added here, so the directory has
    // to outlive the data.
    info->m_extra = (DWORD)directory;
    info->m_name = CopyText(name);
    data->SetHandler(this, handler);
    XDiscardableData*& payload = node->GetData();
    // Adding a name twice replaces the payload: the old one is released first, so pointers
    // borrowed from an earlier GetImage must not be relied on afterwards.
    if (payload)
        payload->Release();
    payload = data;
    return &payload;
}

// A pure lookup: unlike GetImage it does not register an unknown name but asserts and returns 0.
// No reference is added for the caller.
XDiscardableData* XTestPresentation::FindResource(const char* group, const char* name)
{
    XResourceNode* groupNode = FindGroup(group);
    XResourceNode* node = groupNode ? groupNode->FindPath(name) : 0;
    XASSERT(node != 0);
    return node ? node->GetData() : 0;
}

// A null directory means the image directory. The name carries no extension, because LoadImageFile
// tries its own.
XDiscardableData** XTestPresentation::AddImage(const char* name, DWORD word, XDirectory* directory)
{
    return AddResource(kImages, name, static_cast<XDiscardableData::Handler>(&XTestPresentation::OnImageData),
                       directory ? directory : m_imageDirectory, word, 0, 0);
}

void XTestPresentation::AddImageSequence(const char* prefix, int count)
{
    for (int i = 0; i < count; ++i)
    {
        char name[512];
        // The index is padded to at least three digits: prefix "run" with count 3 registers
        // run000, run001 and run002. From 1000 on it simply grows longer.
        snprintf(name, sizeof(name), "%s%.3i", prefix, i);
        AddImage(name, 0, 0);
    }
}

// "@name" is a file below the data root itself; it shares its node with "name".
XDiscardableData* XTestPresentation::GetImage(const char* name)
{
    XResourceNode* images = FindGroup(kImages);
    if (!images || !name)
        return 0;
    XDirectory* directory = 0;
    if (*name == '@')
    {
        ++name;
        // The directory matters only when the name is not registered yet. If "logo" was added
        // first, "@logo" returns that same data with the directory it was given then.
        directory = m_rootDirectory;
    }
    XResourceNode* node = images->FindPath(name);
    if (!node)
    {
        // Images register themselves on first use, so AddImage is not required beforehand. The
        // file is not read here; that waits for the handler.
        AddImage(name, 0, directory);
        node = images->FindPath(name);
    }
    XASSERT(node != 0);
    return node ? node->GetData() : 0;
}

// The memory budget and the copy of the name, shared by images and sounds.
DWORD XTestPresentation::OnResourceData(DWORD operation, XDiscardableData* data, XDiscardableData::sInfo* info)
{
    XMemoryManager* manager = MemoryManager();
    // The low byte selects the operation and the higher bits qualify it: 0x202 is case 2 with bit
    // 0x200, which unregisters the data and returns 0.
    switch (operation & 0xFF)
    {
    case 1:
        // The data is either taken out of the manager or entered in it, depending on bit 0x400.
        if (manager && (operation & 0x400))
            manager->Unregister(data);
        else if (manager)
            manager->Register(data);
        return 1;
    case 2:
        if (operation & 0x200)
        {
            if (manager)
                manager->Unregister(data);
            return 0;
        }
        if (manager && (operation & 0x800))
            manager->Register(data);
        return 1;
    case 4:
        // The name is freed and nulled here, so the handlers cannot load this data again
        // afterwards.
        XDebugFreeAndNull((void**)&info->m_name);
        return 1;
    default:
        XASSERT(false);
        return 1;
    }
}

// Handles the picture itself and leaves the registration to OnResourceData. For 0x101 the file is
// loaded first and the data registered after; for 0x202 the picture is released before the data is
// unregistered.
DWORD XTestPresentation::OnImageData(DWORD operation, XDiscardableData* data, XDiscardableData::sInfo* info)
{
    if ((operation & 0xFF) == 1 && (operation & 0x100))
        info->m_data = LoadImageFile((XDirectory*)info->m_extra, info->m_name, info->m_owner[0]);
    if ((operation & 0xFF) == 2 && (operation & 0x200) && info->m_data)
    {
        ((XImage*)info->m_data)->Release();
        // Nulling the pointer keeps a repeated discard from releasing the picture twice. After a
        // failed load it is null already and the branch is skipped.
        info->m_data = 0;
    }
    return OnResourceData(operation, data, info);
}

// Tries name.tga, then name.jpg; the first file that opens decides the result, so a TGA hides a
// JPEG of the same name. The message appears only when neither opens or the directory or name is
// null. The caller owns the returned picture.
XImage* XTestPresentation::LoadImageFile(XDirectory* directory, const char* name, DWORD)
{
    char file[1024];
    if (directory && name)
    {
        snprintf(file, sizeof(file), "%s.tga", name);
        if (XStream* stream = directory->OpenStream(file, XFileStream::MODE_READ, 0))
        {
            XImage* image = LoadTga(stream);
            stream->Release();
            return image;
        }
        snprintf(file, sizeof(file), "%s.jpg", name);
        if (XStream* stream = directory->OpenStream(file, XFileStream::MODE_READ, 0))
        {
            XImage* image = LoadJpg(stream);
            stream->Release();
            return image;
        }
    }
    ShowMessage(s_loadFailed, name ? name : "", MB_OK);
    return 0;
}

namespace {

// The colour picture and, when the file has alpha, the mask picture, read from the stream.
bool ReadTga(XStream* stream, XDibImage*& color, XDibImage*& alpha)
{
    // Both outputs are null unless the function succeeds; on success the caller owns one reference
    // to each picture that is set.
    color = alpha = 0;
    XTgaImport import;
    XTgaImport::sImageInfo info;
    if (import.Open(stream, info) != 0)
        return false;
    color = XNEW(XDibImage)();
    bool good = color->Create(info.m_size, info.m_colorFormat) == 0;
    // Alpha bits in the file call for a second picture of the same size; without them alpha stays
    // null, which MaskOver takes as "no mask".
    if (good && info.m_alphaFormat.GetBitCount() != 0)
    {
        alpha = XNEW(XDibImage)();
        good = alpha->Create(info.m_size, info.m_alphaFormat) == 0;
    }
    good = good && import.Read(color, alpha) == 0;
    import.Close();
    if (good)
        return true;
    // Color exists on every path to this point, but alpha may not, hence the single check.
    color->Release();
    if (alpha)
        alpha->Release();
    color = alpha = 0;
    return false;
}

// Pictures with alpha are drawn through a mask filter, with their colours as stored.
XImage* MaskOver(XDibImage* color, XDibImage* alpha)
{
    // An opaque picture is passed through with the caller's reference, so no filter is made for
    // it.
    if (!alpha)
        return color;
    XMaskFilter* filter = XNEW(XMaskFilter)();
    filter->SetImage(color);
    filter->SetMask(alpha);
    // Takes over the caller's references to both pictures. Releasing them here relies on the
    // filter keeping its own, and the returned filter is then the only thing to release.
    color->Release();
    alpha->Release();
    return filter;
}

}  // namespace

// Decodes from an open stream and leaves releasing it to the caller. Colours stay as stored,
// whereas LoadTgaFile divides the alpha out of them.
XImage* XTestPresentation::LoadTga(XStream* stream)
{
    XDibImage *color, *alpha;
    if (!ReadTga(stream, color, alpha))
        return 0;
    return MaskOver(color, alpha);
}

// Accepts a null stream and returns 0 for it. Failure gives no message here, and the stream
// remains the caller's to release.
XImage* XTestPresentation::LoadJpg(XStream* stream)
{
    XJpgImport import;
    XJpgImport::sJpgImageInfo info;
    if (!stream || import.Open(stream, info) != 0)
        return 0;
    XDibImage* image = XNEW(XDibImage)();
    // Read runs only if Create succeeded, and either failure leads to the same cleanup before the
    // importer is closed.
    if (image->Create(info.m_size, info.m_colorFormat) != 0 || import.Read(image) != 0)
    {
        image->Release();
        image = 0;
    }
    import.Close();
    return image;
}

// The name is relative to the data root and includes its extension. Any failure, from a missing
// root to a broken file, shows the load message and returns 0.
XImage* XTestPresentation::LoadTgaFile(const char* name)
{
    XStream* stream = m_rootDirectory && name ? m_rootDirectory->OpenStream(name, XFileStream::MODE_READ, 0) : 0;
    // Both start as null because ReadTga is not called when the stream could not be opened.
    XDibImage *color = 0, *alpha = 0;
    bool good = stream && ReadTga(stream, color, alpha);
    if (stream)
        stream->Release();
    if (!good)
    {
        ShowMessage(s_loadFailed, name ? name : "", MB_OK);
        return 0;
    }
    // This has to happen before MaskOver, which gives up the references to both pictures.
    if (alpha)
        UnpremultiplyAlpha(color, alpha);
    return MaskOver(color, alpha);
}

// Opens the path directly instead of through a resource directory, and fails silently with 0, so
// telling the user is left to the caller.
XImage* XTestPresentation::LoadJpgFile(const char* path)
{
    XFileStream* stream = XNEW(XFileStream)();
    XImage* image = path && stream->Open(path, XFileStream::MODE_READ, 0) == 0 ? LoadJpg(stream) : 0;
    stream->Release();
    return image;
}

// Only 24-bit colours over a mask of their size.
void XTestPresentation::UnpremultiplyAlpha(XImage* color, XImage* alpha)
{
    // Works on the colour picture in place, so a second call on the same pair would brighten it
    // again.
    XSize size = color->GetSize();
    XASSERT(color->GetPixelFormat().GetBpp() == 24 && alpha->GetSize() == size);
    if (color->GetPixelFormat().GetBpp() != 24 || !(alpha->GetSize() == size))
        return;
    for (int y = 0; y < size.cy; ++y)
    {
        for (int x = 0; x < size.cx; ++x)
        {
            // Each colour byte is divided by its alpha: 64 at alpha 128 gives 64 * 255 / 128 =
            // 127. A byte larger than its alpha, such as 200 at 100, would give 510 and is held at
            // 255. At alpha 0 there is nothing to divide by and the pixel turns black.
            unsigned char* pixel = color->GetPixelPtr(x, y);
            unsigned int a = alpha->GetChannel(x, y, XImage::CHANNEL_INDEX);
            for (int c = 0; c < 3; ++c)
                pixel[c] = a ? (unsigned char)(pixel[c] * 255u / a > 255u ? 255u : pixel[c] * 255u / a) : 0;
        }
    }
}

// Returns an open stream that the caller must release, or 0 without a message when the file cannot
// be opened.
XStream* XTestPresentation::OpenSystemFile(const char* name)
{
    char path[DATA_ROOT_SIZE + 1024];
    // No separator is put between the data root and the folder, so m_dataRoot has to end in one
    // itself.
    snprintf(path, sizeof(path), "%s%s\\%s", m_dataRoot ? m_dataRoot : "", s_system, name ? name : "");
    XFileStream* stream = XNEW(XFileStream)();
    if (stream->Open(path, XFileStream::MODE_READ, 0) != 0)
    {
        stream->Release();
        return 0;
    }
    return stream;
}

// Sets 0, 1 and 2 give a renderer with one size in four styles, and set 3 one with all three
// sizes. The caller owns it.
XFormatedTextRenderer* XTestPresentation::CreateTextRenderer(int set)
{
    XFormatedTextRenderer* renderer = XNEW(XFormatedTextRenderer)();
    // The font table lists sizes 12, 14, 10; sets 0-2 take sizes 10, 12, 14.
    static const int kSizes[3] = {10, 12, 14};
    // Indexed by set: set 0 takes fonts 8 to 11 at size 10, set 1 fonts 0 to 3 at size 12, and set
    // 2 fonts 4 to 7 at size 14.
    static const int kFirstFont[3] = {8, 0, 4};
    int first = set == 3 ? 0 : set, last = set == 3 ? 2 : set;
    // This must stay ahead of the loop, which indexes both tables. A set outside 0 to 3 yields a
    // renderer with no fonts, not a null pointer.
    if (set < 0 || set > 3)
        return renderer;
    for (int s = first; s <= last; ++s)
        for (int style = 0; style < 4; ++style)
            renderer->SetFont(m_fonts[kFirstFont[s] + style], kSizes[s], 1, style);
    return renderer;
}

// Sounds and animations: kept like images, under groups that nothing creates.
XDiscardableData** XTestPresentation::AddSound(const char* name, DWORD a, DWORD b, DWORD c, XDirectory* directory)
{
    return AddResource(kSounds, name, static_cast<XDiscardableData::Handler>(&XTestPresentation::OnSoundData),
                       directory ? directory : m_soundDirectory, a, b, c);
}

XDiscardableData* XTestPresentation::GetSound(const char* name)
{
    return FindResource(kSounds, name);
}

// Same pattern as OnImageData, but the sound reads through a preload stream, so two objects are
// created on load and given up on discard.
DWORD XTestPresentation::OnSoundData(DWORD operation, XDiscardableData* data, XDiscardableData::sInfo* info)
{
    if ((operation & 0xFF) == 1 && (operation & 0x100))
    {
        char file[1024];
        snprintf(file, sizeof(file), "%s.wav", info->m_name);
        XDirectory* directory = (XDirectory*)info->m_extra;
        XStream* source = directory ? directory->OpenStream(file, XFileStream::MODE_READ, 0) : 0;
        if (source)
        {
            XPreloadStream* preload = XNEW(XPreloadStream)();
            preload->Start(source, info->m_owner[0], info->m_owner[1], info->m_owner[2], 0);
            // Our reference to the source ends here, which relies on the preload stream holding
            // its own after Start.
            source->Release();
            if (m_preloadManager)
                m_preloadManager->AddStream(preload, 200);
            // The fourth owner word keeps the preload stream so that the discard branch below can
            // find it again.
            info->m_owner[3] = (DWORD)preload;
            XWavImport* sound = XNEW(XWavImport)();
            sound->Open(preload);
            info->m_data = sound;
        }
    }
    if ((operation & 0xFF) == 2 && (operation & 0x200))
    {
        // The sound goes before the stream it reads from, and the stream leaves the preload
        // manager before its reference is given up.
        if (info->m_data)
            ((XWavImport*)info->m_data)->Release();
        info->m_data = 0;
        XPreloadStream* preload = (XPreloadStream*)info->m_owner[3];
        if (preload)
        {
            if (m_preloadManager)
                m_preloadManager->RemoveStream(preload);
            preload->Release();
        }
        info->m_owner[3] = 0;
    }
    return OnResourceData(operation, data, info);
}

// Loads a sound outside the resource tree, without preloading; the name includes its extension. It
// returns 0 when there is no sound layer, and the caller owns the result.
XWavImport* XTestPresentation::LoadSound(const char* name)
{
    if (!GetSoundAl() || !m_soundDirectory || !name)
        return 0;
    XStream* stream = m_soundDirectory->OpenStream(name, XFileStream::MODE_READ, 0);
    if (!stream)
        return 0;
    XWavImport* sound = XNEW(XWavImport)();
    sound->Open(stream);
    stream->Release();
    return sound;
}

// The sound layer has no playing operation of its own; nothing makes one.
int XTestPresentation::PlaySound(XSoundStream* sound, const XPoint&)
{
    return GetSoundAl() && sound ? 1 : 0;
}

XDiscardableData** XTestPresentation::AddAnim(const char* name, DWORD a, DWORD b, DWORD c, XDirectory* directory)
{
    return AddResource(kAnims, name, static_cast<XDiscardableData::Handler>(&XTestPresentation::OnAnimData),
                       directory ? directory : m_animDirectory, a, b, c);
}

XDiscardableData* XTestPresentation::GetAnim(const char* name)
{
    return FindResource(kAnims, name);
}

// Every operation is answered with 0 and m_data is left as it is, so no animation file is read.
DWORD XTestPresentation::OnAnimData(DWORD, XDiscardableData*, XDiscardableData::sInfo*)
{
    return 0;
}

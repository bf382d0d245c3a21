/*
 * Checks the JPEG importer against files encoded on the spot from synthetic pictures. MakePicture
 * supplies samples, Encode turns them into a file, and Decode runs Open, Create, Read and Close on
 * it; ReferenceDecode gives the JPEG library's own answer for comparison. Further tests cut,
 * splice, overwrite or flip bits in such files. Bad file data has to yield 0x4000 without an
 * assertion, while misuse by the caller, such as reading while closed, yields 0x4000 with one.
 */
#include <gtest/gtest.h>
#include <stdlib.h>
#include <string.h>
#include <algorithm>
#include <string>
#include <vector>
#include "kvimportfiles.h"
#include "kvimporttest.h"
#include "xdibimage.h"
#include "xjpgimport.h"

namespace {

// A picture as samples: R, G, B (or grey, or C, M, Y, K) per pixel, rows from the top.
struct Picture
{
    int width;
    int height;
    int components;
    std::vector<unsigned char> samples;
    // Samples are interleaved: in a 3-pixel-wide colour picture, sample 2 of pixel (1, 1) is at (1
    // * 3 + 1) * 3 + 2 = 14. The size_t cast makes the whole index calculation run in that type.
    int At(int x, int y, int k) const { return samples[((size_t)y * width + x) * components + k]; }
};

// Builds the same picture on every run for a given size: slow gradients, a flat square with hard
// edges and a little grain. Up to four components are possible, since values has four entries; a
// grey picture gets just the horizontal gradient with its grain.
Picture MakePicture(int width, int height, int components)
{
    Picture picture = {width, height, components, {}};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            // The comparisons are strict: at 40 x 30 the square covers columns 14 to 19 and rows 8
            // to 14.
            bool square = x > width / 3 && x < width / 2 && y > height / 4 && y < height / 2;
            // Takes four bits, 0 to 15, from an unsigned product hash, whose wrap-around is well
            // defined.
            int grain = (int)(((unsigned int)x * 2654435761u ^ (unsigned int)y * 40503u) >> 20 & 15);
            // The gradients leave room for the grain: at width 331 the last column gives 330 * 239
            // / 331 = 238, and 238 + 15 = 253 still fits a byte.
            int values[4] = {x * 239 / width + grain, y * 239 / height + grain, square ? 230 : (x + 2 * y) % 160, 40};
            for (int k = 0; k < components; ++k)
                picture.samples.push_back((unsigned char)values[k]);
        }
    return picture;
}

std::string Encode(const Picture& picture, const KvJpegEncoding& encoding)
{
    return KvEncodeJpeg(picture.samples, picture.width, picture.height, picture.components, encoding);
}

// The library's own decode of a colour or grey file.
Picture ReferenceDecode(const std::string& bytes)
{
    // For intact files only: the library's standard error handler ends the process on a fatal
    // error, which would take the whole test run with it.
    jpeg_decompress_struct decompress;
    jpeg_error_mgr error;
    decompress.err = jpeg_std_error(&error);
    jpeg_create_decompress(&decompress);
    // The library reads straight from this memory, so bytes has to stay alive until the decoder is
    // destroyed.
    jpeg_mem_src(&decompress, (const unsigned char*)bytes.data(), (unsigned long)bytes.size());
    jpeg_read_header(&decompress, TRUE);
    jpeg_start_decompress(&decompress);
    // The output dimensions are read after jpeg_start_decompress, which settles them.
    Picture picture = {(int)decompress.output_width, (int)decompress.output_height, decompress.output_components, {}};
    picture.samples.resize((size_t)picture.width * picture.height * picture.components);
    while (decompress.output_scanline < decompress.output_height)
    {
        // The row address comes from output_scanline, which the library advances, so the loop
        // needs no counter of its own.
        JSAMPROW rows[1] = {&picture.samples[(size_t)decompress.output_scanline * picture.width * picture.components]};
        jpeg_read_scanlines(&decompress, rows, 1);
    }
    jpeg_finish_decompress(&decompress);
    jpeg_destroy_decompress(&decompress);
    return picture;
}

// Open and Read as the image loader does them; the first failing code, else 0.
int Decode(const std::string& bytes, XDibImage** decoded = 0)
{
    KvImportStream stream(bytes);
    XJpgImport import;
    XJpgImport::sJpgImageInfo info;
    // A failed Open returns without Close, since a refused importer is already closed.
    int result = import.Open(&stream, info);
    if (result)
        return result;
    XDibImage* image = XNEW(XDibImage);
    result = image->Create(info.m_size, info.m_colorFormat);
    if (!result)
        result = import.Read(image);
    import.Close();
    // On success the caller takes over the image and must release it. Otherwise it is released
    // here and *decoded stays untouched, which is why callers start with a null pointer.
    if (decoded && !result)
        *decoded = image;
    else
        image->Release();
    return result;
}

struct TableCase
{
    const char* name;
    int components;
    KvJpegEncoding encoding;
};

// The first field selects progressive coding, the second turns subsampling off and the third asks
// for restart markers, as the named cases below show.
const KvJpegEncoding kBaseline = {false, false, 0, JCS_YCbCr, 90};

const TableCase kCases[] = {
    {"baseline colour", 3, kBaseline},
    {"baseline colour without subsampling", 3, {false, true, 0, JCS_YCbCr, 90}},
    {"baseline colour with restart markers", 3, {false, false, 1, JCS_YCbCr, 90}},
    {"baseline RGB", 3, {false, false, 0, JCS_RGB, 90}},
    {"progressive colour", 3, {true, false, 0, JCS_YCbCr, 90}},
    {"baseline grey", 1, {false, false, 0, JCS_GRAYSCALE, 90}},
    {"progressive grey", 1, {true, false, 0, JCS_GRAYSCALE, 90}},
};

TEST(XJpgImport, DecodesColourAndGreyFilesAsTheLibraryDoes)
{
    for (const TableCase& c : kCases)
    {
        // Neither side is a multiple of 16 (331 = 20 * 16 + 11, 219 = 13 * 16 + 11), so the blocks
        // at the right and bottom edges are only partly used.
        Picture original = MakePicture(331, 219, c.components);
        std::string file = Encode(original, c.encoding);
        Picture reference = ReferenceDecode(file);
        KvImportStream stream(file);
        KvAssertRecorder recorder;
        XJpgImport import;
        XJpgImport::sJpgImageInfo info;
        ASSERT_EQ(0, import.Open(&stream, info)) << c.name;
        EXPECT_EQ(XSize(331, 219), info.m_size) << c.name;
        // Grey files are delivered in 24 bits too, with the one sample repeated in the three
        // bytes.
        EXPECT_EQ(24, info.m_colorFormat.GetBpp()) << c.name;
        XDibImage image;
        ASSERT_EQ(0, image.Create(info.m_size, info.m_colorFormat));
        ASSERT_EQ(0, import.Read(&image)) << c.name;
        import.Close();
        EXPECT_EQ(0u, recorder.AssertCount()) << c.name;

        int worst = 0;
        long long error = 0;
        for (int y = 0; y < 219; ++y)
            for (int x = 0; x < 331; ++x)
            {
                const unsigned char* pixel = image.GetPixelPtr(x, y);
                for (int k = 0; k < 3; ++k)
                {
                    // Byte 0 of a colour pixel is compared with sample 2. A grey reference has
                    // only sample 0, which all three bytes must match.
                    int channel = c.components == 3 ? 2 - k : 0;  // pixels are B, G, R
                    worst = std::max(worst, abs(pixel[k] - reference.At(x, y, channel)));
                    error += abs(pixel[k] - original.At(x, y, channel));
                }
            }
        // Two measures work together: no byte may differ from the library's decode by more than 1,
        // and the average distance from the source picture must stay small, which catches a fault
        // that both decodes share.
        EXPECT_LE(worst, 1) << c.name;
        // Integer division drops the fraction, so the limit is a true average below 3: a total
        // under 3 * 217,467 = 652,401.
        EXPECT_LT(error / (331 * 219 * 3), 3) << c.name << ": far from the picture encoded";
        // The data comes in 4,096-byte refills.
        ASSERT_GT(file.size(), 4096u) << c.name;
        // The size check above guarantees that one refill is not enough. The last read has to be a
        // full 4,096 too, although the file ends inside it.
        for (unsigned int count : stream.m_reads)
            EXPECT_EQ(4096u, count) << c.name;
    }
}

TEST(XJpgImport, TheFirstDecodedRowIsTheTopOfThePicture)
{
    Picture picture = {3, 2, 3, {250, 0, 0, 250, 0, 0, 250, 0, 0, 0, 0, 250, 0, 0, 250, 0, 0, 250}};
    XDibImage* image = 0;
    // Subsampling is off because chroma shared between the two rows would mix the red with the
    // blue.
    ASSERT_EQ(0, Decode(Encode(picture, {false, true, 0, JCS_YCbCr, 100}), &image));
    EXPECT_EQ(XSize(3, 2), image->GetSize());
    for (int x = 0; x < 3; ++x)
    {
        // The limits are loose because the coding is lossy: 250 need not come back as 250.
        EXPECT_GT(image->GetPixelPtr(x, 0)[2], 200) << x;  // red on top
        EXPECT_LT(image->GetPixelPtr(x, 0)[0], 50) << x;
        EXPECT_GT(image->GetPixelPtr(x, 1)[0], 200) << x;  // blue below
        EXPECT_LT(image->GetPixelPtr(x, 1)[2], 50) << x;
    }
    image->Release();
}

// After a refused Open the importer is closed: Read fails its assertion.
void ExpectRefusedAndClosed(const std::string& bytes, const char* name)
{
    KvImportStream stream(bytes);
    KvAssertRecorder recorder;
    XJpgImport import;
    XJpgImport::sJpgImageInfo info;
    EXPECT_EQ(0x4000, import.Open(&stream, info)) << name;
    EXPECT_EQ(0u, recorder.AssertCount()) << name;
    XDibImage image;
    // A valid 24-bit image, so the failure of Read can only come from the importer's state.
    ASSERT_EQ(0, image.Create(XSize(8, 8), KvDepthFormat(24)));
    EXPECT_EQ(0x4000, import.Read(&image)) << name;
    // The count goes from 0 to 1: a bad file is no assertion, but reading after the refusal is.
    EXPECT_EQ(1u, recorder.AssertCount()) << name;
}

TEST(XJpgImport, OpenRefusesWhatIsNotAJpegPictureItCanDeliver)
{
    Picture cmyk = MakePicture(40, 30, 4);
    std::string baseline = Encode(MakePicture(40, 30, 3), kBaseline);
    // Keeps what stands before the frame header and closes it with an end marker. The search
    // starts at 2 to pass the start marker.
    std::string tablesOnly = baseline.substr(0, baseline.find("\xFF\xC0", 2)) + "\xFF\xD9";
    struct
    {
        const char* name;
        // The TGA entry passes its length, 18, because its first byte is zero and would otherwise
        // end the string at once.
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"text", "This is not a picture."},
        {"a TGA header", std::string("\0\0\x02\0\0\0\0\0\0\0\0\0\x04\0\x03\0\x18\0", 18)},
        {"a start marker only", "\xFF\xD8"},
        {"tables without a frame", tablesOnly},
        {"CMYK", Encode(cmyk, {false, false, 0, JCS_CMYK, 90})},
        {"YCCK", Encode(cmyk, {false, false, 0, JCS_YCCK, 90})},
    };
    for (const auto& c : cases)
        ExpectRefusedAndClosed(c.bytes, c.name);
}

TEST(XJpgImport, ReadWithoutOpenFailsTheAssertion)
{
    KvAssertRecorder recorder;
    XJpgImport import;
    XDibImage image;
    ASSERT_EQ(0, image.Create(XSize(8, 8), KvDepthFormat(24)));
    EXPECT_EQ(0x4000, import.Read(&image));
    EXPECT_EQ(1u, recorder.AssertCount());
}

TEST(XJpgImport, ADestinationThatCannotHoldThePictureFailsTheAssertion)
{
    std::string file = Encode(MakePicture(40, 30, 3), kBaseline);
    struct
    {
        // The picture is 40 x 30 in 24 bits; each case falls short of it in just one respect.
        const char* name;
        int width;
        int height;
        int depth;
    } cases[] = {{"narrower", 39, 30, 24}, {"lower", 40, 29, 24}, {"8 bits", 40, 30, 8}};
    for (const auto& c : cases)
    {
        KvImportStream stream(file);
        XJpgImport import;
        XJpgImport::sJpgImageInfo info;
        ASSERT_EQ(0, import.Open(&stream, info));
        XDibImage image;
        ASSERT_EQ(0, image.Create(XSize(c.width, c.height), KvDepthFormat(c.depth)));
        // Starts after Open and Create, so the one assertion counted belongs to Read.
        KvAssertRecorder recorder;
        EXPECT_EQ(0x4000, import.Read(&image)) << c.name;
        EXPECT_EQ(1u, recorder.AssertCount()) << c.name;
        import.Close();
    }
}

// Where the entropy-coded data of the first scan starts.
size_t ScanData(const std::string& file)
{
    // The two bytes after the marker hold the header length, high byte first, counting themselves
    // but not the marker. With three components the length is 12, so the data starts 2 + 12 = 14
    // bytes after the marker begins.
    size_t sos = file.find("\xFF\xDA");
    return sos + 2 + ((unsigned char)file[sos + 2] << 8 | (unsigned char)file[sos + 3]);
}

// Rows of two decodes that are equal, counted from the top.
int EqualTopRows(XDibImage* a, XDibImage* b)
{
    // Stops at the first differing row, so equal rows further down do not count. Both images must
    // be 24-bit and of one size; comparing 3 * cx bytes leaves out any padding at the row ends.
    int rows = 0;
    while (rows < a->GetSize().cy && !memcmp(a->GetPixelPtr(0, rows), b->GetPixelPtr(0, rows), 3 * a->GetSize().cx))
        ++rows;
    return rows;
}

// A file cut inside its headers is refused; one cut inside the compressed data is delivered,
// its rows as far as the data reached and the rest filled by the library.
TEST(XJpgImport, CutOffFilesAreRefusedInTheHeadersAndDeliveredInTheData)
{
    KvAssertRecorder recorder;
    unsigned long long checkpoint = XGetAllocationSerial();
    for (bool progressive : {false, true})
    {
        std::string file = Encode(MakePicture(120, 90, 3), {progressive, false, 0, JCS_YCbCr, 85});
        const char* kind = progressive ? "progressive" : "baseline";
        XDibImage* whole = 0;
        ASSERT_EQ(0, Decode(file, &whole));
        size_t data = ScanData(file);
        size_t frame = file.find(progressive ? "\xFF\xC2" : "\xFF\xC0");
        ASSERT_NE(std::string::npos, frame);
        // The last two cuts fall just before the frame marker and inside the frame header, so the
        // picture's size is not yet completely known.
        for (size_t cut : {(size_t)0, (size_t)1, (size_t)2, (size_t)20, frame, frame + 5})
            EXPECT_EQ(0x4000, Decode(file.substr(0, cut))) << kind << " cut at " << cut;
        // The first cut keeps no compressed byte at all, and a baseline file has to be delivered
        // even then.
        for (size_t cut = data; cut < file.size(); cut += 97)
        {
            XDibImage* image = 0;
            int result = Decode(file.substr(0, cut), &image);
            if (progressive)
            {
                // Later scans have headers of their own, which a cut may break.
                EXPECT_TRUE(result == 0 || result == 0x4000) << kind << " cut at " << cut << " gave " << result;
            }
            else
            {
                ASSERT_EQ(0, result) << kind << " cut at " << cut;
                // With more than half the data left, at least the top 16 rows must be exact; that
                // is the height of one row of blocks when chroma is halved in both directions.
                if (cut > data + (file.size() - data) / 2)
                    EXPECT_LE(16, EqualTopRows(image, whole)) << kind << " cut at " << cut;
            }
            // Null when Decode failed, which is allowed for progressive files.
            if (image)
                image->Release();
        }
        EXPECT_EQ(0, Decode(file.substr(0, file.size() - 2))) << kind << ": only the end marker is missing";
        // Must come before the leak check below, which would otherwise report this image.
        whole->Release();
    }
    EXPECT_EQ(0u, recorder.AssertCount());
    EXPECT_EQ("", KvLeaksSince(checkpoint));
}

// Harmless oddities of real files draw warnings from the library; the picture is delivered as
// if they were not there.
TEST(XJpgImport, FilesWithHarmlessWarningsAreDelivered)
{
    std::string file = Encode(MakePicture(64, 48, 3), kBaseline);
    // The splices below rely on this layout: the JFIF segment fills bytes 2 to 19, so the next
    // marker starts at 20 and the major revision is byte 11.
    ASSERT_EQ(0, file.compare(2, 4, "\xFF\xE0\x00\x10", 4)) << "the encoder writes a JFIF header";
    // The literal is split before "Adobe" because A is a hex digit and would be drawn into the
    // \x0E escape. The length, 16, is given because of the zero bytes: a 2-byte marker plus a
    // segment of 14.
    std::string adobe("\xFF\xEE\x00\x0E"
                      "Adobe"
                      "\x00\x64\x00\x00\x00\x00\x07",
                      16);
    struct
    {
        const char* name;
        // The Adobe segment replaces the JFIF one instead of joining it, because the library
        // ignores the Adobe transform when a JFIF header is present. For an unknown transform it
        // warns and assumes YCbCr, which is what the file holds.
        std::string bytes;
    } cases[] = {
        {"extra bytes before a marker", file.substr(0, 20) + std::string("\x00\x01\x02", 3) + file.substr(20)},
        {"an unknown JFIF revision", file.substr(0, 11) + "\x02" + file.substr(12)},
        {"an unknown Adobe transform", file.substr(0, 2) + adobe + file.substr(20)},
    };
    XDibImage* clean = 0;
    ASSERT_EQ(0, Decode(file, &clean));
    KvAssertRecorder recorder;
    for (const auto& c : cases)
    {
        XDibImage* image = 0;
        ASSERT_EQ(0, Decode(c.bytes, &image)) << c.name;
        EXPECT_TRUE(KvSameImage(clean, image)) << c.name;
        image->Release();
    }
    clean->Release();
    EXPECT_EQ(0u, recorder.AssertCount());
}

TEST(XJpgImport, DamagedFilesFail)
{
    std::string file = Encode(MakePicture(120, 90, 3), kBaseline);
    size_t data = ScanData(file);
    size_t frame = file.find("\xFF\xC0");
    size_t huffman = file.find("\xFF\xC4");
    struct
    {
        const char* name;
        // Offsets count from the marker, past 2 marker bytes and 2 length bytes. In the frame
        // header, 4 is the sample precision and, after two bytes each of height and width, 9 is
        // the number of components; in the Huffman segment, 4 is the table's class and number.
        size_t at;
        std::string bytes;
    } cases[] = {
        {"a table marker inside the scan data", data + (file.size() - data) / 2, "\xFF\xC4"},
        {"12-bit samples", frame + 4, "\x0C"},
        {"no components", frame + 9, std::string(1, '\0')},
        {"a bad Huffman table class", huffman + 4, "\x55"},
        {"garbage instead of the scan", data + 10, std::string(300, '\xFF')},
    };
    KvAssertRecorder recorder;
    unsigned long long checkpoint = XGetAllocationSerial();
    for (const auto& c : cases)
    {
        std::string damaged = file;
        // Overwrites as many bytes as it puts in, so everything behind the damage keeps its place.
        damaged.replace(c.at, c.bytes.size(), c.bytes);
        EXPECT_EQ(0x4000, Decode(damaged)) << c.name;
    }
    EXPECT_EQ(0u, recorder.AssertCount());
    EXPECT_EQ("", KvLeaksSince(checkpoint));
}

TEST(XJpgImport, BitFlippedFilesDecodeOrFailWithoutHarm)
{
    KvAssertRecorder recorder;
    unsigned long long checkpoint = XGetAllocationSerial();
    for (bool progressive : {false, true})
    {
        std::string file = Encode(MakePicture(48, 32, 3), {progressive, false, 0, JCS_YCbCr, 75});
        // A step of 5 touches every byte, and since 5 and 8 share no factor, each run of five
        // bytes sees all eight bit positions. Bit 10, for example, is bit 2 of byte 1.
        for (size_t bit = 0; bit < file.size() * 8; bit += 5)
        {
            std::string damaged = file;
            damaged[bit / 8] ^= (char)(1 << bit % 8);
            int result = Decode(damaged);
            // Either outcome is fine, since a flipped bit may still leave a decodable file; any
            // other code is not.
            ASSERT_TRUE(result == 0 || result == 0x4000) << "bit " << bit << " gave " << result;
        }
    }
    EXPECT_EQ(0u, recorder.AssertCount());
    EXPECT_EQ("", KvLeaksSince(checkpoint));
}

}  // namespace

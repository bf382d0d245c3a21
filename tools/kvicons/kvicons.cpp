// kvicons <icon.ico> <cursor.cur>
// Draws the program's icon (a white V on a red rounded square, 16 to 48 pixels) and its
// pointing-hand cursor (32 pixels, hot spot at the finger tip) as 32-bit images with
// alpha and an AND mask.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

struct Rgba
{
    double r, g, b, a;
};

typedef std::function<Rgba(double x, double y)> Shader;

double Clamp(double v)
{
    return std::min(1.0, std::max(0.0, v));
}

// Signed distance to a segment of thickness 2r (negative inside).
double Capsule(double x, double y, double ax, double ay, double bx, double by, double r)
{
    double px = x - ax, py = y - ay, dx = bx - ax, dy = by - ay;
    double t = Clamp((px * dx + py * dy) / (dx * dx + dy * dy));
    return std::hypot(px - t * dx, py - t * dy) - r;
}

double RoundBox(double x, double y, double left, double top, double right, double bottom, double r)
{
    double cx = (left + right) / 2, cy = (top + bottom) / 2;
    double qx = std::fabs(x - cx) - ((right - left) / 2 - r), qy = std::fabs(y - cy) - ((bottom - top) / 2 - r);
    return std::hypot(std::max(qx, 0.0), std::max(qy, 0.0)) + std::min(std::max(qx, qy), 0.0) - r;
}

Rgba Over(const Rgba& top, const Rgba& below)
{
    double a = top.a + below.a * (1 - top.a);
    if (a <= 0)
        return Rgba{0, 0, 0, 0};
    auto mix = [&](double t, double b) { return (t * top.a + b * below.a * (1 - top.a)) / a; };
    return Rgba{mix(top.r, below.r), mix(top.g, below.g), mix(top.b, below.b), a};
}

// The icon in a unit square: the red tile, the V's shadow, the V.
Rgba IconShade(double x, double y)
{
    double tile = RoundBox(x, y, 0.03, 0.03, 0.97, 0.97, 0.18);
    double t = Clamp(y);
    Rgba colour{0.86 - 0.30 * t, 0.16 - 0.08 * t, 0.12, tile < 0 ? 1.0 : 0.0};
    auto v = [](double px, double py) {
        return std::min(Capsule(px, py, 0.25, 0.22, 0.5, 0.8, 0.09), Capsule(px, py, 0.75, 0.22, 0.5, 0.8, 0.09));
    };
    if (v(x - 0.03, y - 0.03) < 0 && tile < 0)
        colour = Over(Rgba{0.2, 0.0, 0.0, 0.5}, colour);
    if (v(x, y) < 0 && tile < 0)
        colour = Rgba{1, 1, 1, 1};
    return colour;
}

// The hand in cursor pixels: white with a black outline one pixel wide.
Rgba HandShade(double x, double y)
{
    double d = Capsule(x, y, 10, 3.5, 10, 16, 2.5);
    d = std::min(d, Capsule(x, y, 14.5, 11, 14.5, 18, 2.5));
    d = std::min(d, Capsule(x, y, 19, 12, 19, 19, 2.5));
    d = std::min(d, Capsule(x, y, 23.3, 14, 23.3, 20, 2.3));
    d = std::min(d, RoundBox(x, y, 7.5, 16, 25.5, 28.5, 4));
    d = std::min(d, Capsule(x, y, 5, 16.5, 9.5, 23, 2.5));
    double white = d < -1.2 ? 1 : 0;
    double inside = d < 0 ? 1 : 0;
    return Rgba{white, white, white, inside};
}

// Rows top-down, BGRA; each pixel averages 4 x 4 samples. scale maps pixels to shader units.
std::vector<uint8_t> Render(int size, double scale, const Shader& shade)
{
    std::vector<uint8_t> pixels(size * size * 4);
    const int n = 4;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
        {
            double r = 0, g = 0, b = 0, a = 0;
            for (int j = 0; j < n; ++j)
                for (int i = 0; i < n; ++i)
                {
                    Rgba c = shade((x + (i + 0.5) / n) * scale, (y + (j + 0.5) / n) * scale);
                    r += c.r * c.a, g += c.g * c.a, b += c.b * c.a, a += c.a;
                }
            uint8_t* p = &pixels[(y * size + x) * 4];
            p[0] = a ? (uint8_t)std::lround(255 * b / a) : 0;
            p[1] = a ? (uint8_t)std::lround(255 * g / a) : 0;
            p[2] = a ? (uint8_t)std::lround(255 * r / a) : 0;
            p[3] = (uint8_t)std::lround(255 * a / (n * n));
        }
    return pixels;
}

void Put16(std::vector<uint8_t>& out, unsigned v)
{
    out.push_back(v & 0xFF);
    out.push_back((v >> 8) & 0xFF);
}

void Put32(std::vector<uint8_t>& out, unsigned v)
{
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

// One image as it is stored in the file: header, bottom-up BGRA rows, the AND mask.
std::vector<uint8_t> ImageData(int size, const std::vector<uint8_t>& pixels)
{
    std::vector<uint8_t> out;
    int maskStride = ((size + 31) / 32) * 4;
    Put32(out, 40);
    Put32(out, size);
    Put32(out, size * 2);
    Put16(out, 1);
    Put16(out, 32);
    Put32(out, 0);
    Put32(out, size * size * 4 + maskStride * size);
    for (int i = 0; i < 4; ++i)
        Put32(out, 0);
    for (int y = size - 1; y >= 0; --y)
        out.insert(out.end(), pixels.begin() + y * size * 4, pixels.begin() + (y + 1) * size * 4);
    for (int y = size - 1; y >= 0; --y)
    {
        std::vector<uint8_t> row(maskStride, 0);
        for (int x = 0; x < size; ++x)
            if (pixels[(y * size + x) * 4 + 3] < 128)
                row[x / 8] |= 0x80 >> (x % 8);
        out.insert(out.end(), row.begin(), row.end());
    }
    return out;
}

struct Entry
{
    int size;
    int hotX, hotY;
    std::vector<uint8_t> data;
};

// type 1: icon (planes 1, 32 bits); type 2: cursor (the hot spot in those two fields).
bool WriteFile(const char* path, int type, const std::vector<Entry>& entries)
{
    std::vector<uint8_t> out;
    Put16(out, 0);
    Put16(out, type);
    Put16(out, entries.size());
    unsigned offset = 6 + 16 * entries.size();
    for (const Entry& e : entries)
    {
        out.push_back(e.size >= 256 ? 0 : e.size);
        out.push_back(e.size >= 256 ? 0 : e.size);
        out.push_back(0);
        out.push_back(0);
        Put16(out, type == 1 ? 1 : e.hotX);
        Put16(out, type == 1 ? 32 : e.hotY);
        Put32(out, e.data.size());
        Put32(out, offset);
        offset += e.data.size();
    }
    for (const Entry& e : entries)
        out.insert(out.end(), e.data.begin(), e.data.end());
    FILE* file = std::fopen(path, "wb");
    if (!file)
        return false;
    bool ok = std::fwrite(out.data(), 1, out.size(), file) == out.size();
    return std::fclose(file) == 0 && ok;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3)
    {
        std::fprintf(stderr, "usage: kvicons <icon.ico> <cursor.cur>\n");
        return 2;
    }
    std::vector<Entry> icons;
    for (int size : {16, 24, 32, 48})
        icons.push_back(Entry{size, 0, 0, ImageData(size, Render(size, 1.0 / size, IconShade))});
    std::vector<Entry> cursors{Entry{32, 10, 1, ImageData(32, Render(32, 1.0, HandShade))}};
    if (!WriteFile(argv[1], 1, icons) || !WriteFile(argv[2], 2, cursors))
    {
        std::fprintf(stderr, "kvicons: cannot write the files\n");
        return 1;
    }
    return 0;
}

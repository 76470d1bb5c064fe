// Reads the screen of $DISPLAY for the journey: the mean colour of regions, and the whole screen as a PNG.
//
//     morvane-screen-probe [--save FILE.png] [--grid N] [X,Y,W,H ...]
//
// Prints a line for each area, in the order given: its mean colour "R G B" (0 to 255) and, with --grid N, then those
// of its N by N cells, row by row from the top left.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <spng.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

// A rectangle in screen pixels from its top left corner. It may reach past the screen, as Mean
// clips it.
struct Area {
    int x, y, width, height;
};

// Pixels row by row from the top, three bytes each and no padding between rows, so `rgb` holds
// width * height * 3 bytes.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgb;

    // The caller keeps x and y inside the picture. In one 1920 wide, the pixel (2, 1) starts at
    // byte (1920 + 2) * 3 = 5766.
    const unsigned char* At(int x, int y) const { return &rgb[(static_cast<size_t>(y) * width + x) * 3]; }
};

Picture Grab(Display& display) {
    const Window root = DefaultRootWindow(&display);
    XWindowAttributes attributes{};
    XGetWindowAttributes(&display, root, &attributes);
    // XDestroyImage is a macro in Xlib and has no address to pass, so a lambda wraps it as the
    // deleter.
    const std::unique_ptr<XImage, int (*)(XImage*)> image(
        XGetImage(&display, root, 0, 0, attributes.width, attributes.height, AllPlanes, ZPixmap),
        [](XImage* image) { return XDestroyImage(image); });
    if (!image)
        throw std::runtime_error("cannot read the screen");

    Picture screen{attributes.width, attributes.height, {}};
    screen.rgb.reserve(static_cast<size_t>(screen.width) * screen.height * 3);
    for (int y = 0; y < screen.height; ++y) {
        for (int x = 0; x < screen.width; ++x) {
            const unsigned long pixel = XGetPixel(image.get(), x, y);
            // The fixed shifts go with masks of 0xff0000, 0xff00 and 0xff: a pixel of 0x336699
            // becomes 51, 102, 153.
            screen.rgb.push_back(static_cast<unsigned char>((pixel & image->red_mask) >> 16));
            screen.rgb.push_back(static_cast<unsigned char>((pixel & image->green_mask) >> 8));
            screen.rgb.push_back(static_cast<unsigned char>(pixel & image->blue_mask));
        }
    }
    return screen;
}

void SavePng(const Picture& screen, const char* path) {
    const std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path, "wb"), std::fclose);
    if (!file)
        throw std::runtime_error(std::string("cannot write ") + path);
    // Declared after the file, so the encoder is freed before the file that it writes to is
    // closed.
    const std::unique_ptr<spng_ctx, void (*)(spng_ctx*)> context(spng_ctx_new(SPNG_CTX_ENCODER), spng_ctx_free);
    spng_set_png_file(context.get(), file.get());
    spng_ihdr header{.width = static_cast<uint32_t>(screen.width),
                     .height = static_cast<uint32_t>(screen.height),
                     .bit_depth = 8,
                     .color_type = SPNG_COLOR_TYPE_TRUECOLOR};
    spng_set_ihdr(context.get(), &header);
    // SPNG_FMT_PNG takes the bytes as the header describes them, which is why the header must say
    // 8 bit truecolour, the layout of `rgb`. A result other than zero is an error.
    if (spng_encode_image(context.get(), screen.rgb.data(), screen.rgb.size(), SPNG_FMT_PNG, SPNG_ENCODE_FINALIZE))
        throw std::runtime_error(std::string("cannot encode ") + path);
}

// Averages only the part of the region that is on the screen: with x = -10 and a width of 20, the
// columns 0 to 9 count. A region with no pixel there has no mean and throws.
std::string Mean(const Picture& screen, Area region) {
    double sum[3] = {};
    long count = 0;
    for (int y = std::max(region.y, 0); y < std::min(region.y + region.height, screen.height); ++y) {
        for (int x = std::max(region.x, 0); x < std::min(region.x + region.width, screen.width); ++x) {
            const unsigned char* pixel = screen.At(x, y);
            for (int channel = 0; channel < 3; ++channel)
                sum[channel] += pixel[channel];
            ++count;
        }
    }
    if (count == 0)
        throw std::runtime_error("an area lies outside the screen");
    char text[64];
    std::snprintf(text, sizeof text, "%.0f %.0f %.0f", sum[0] / count, sum[1] / count, sum[2] / count);
    return text;
}

/// The mean of the whole area, then those of its cells in rows of `grid`, on one line.
void PrintMeans(const Picture& screen, Area area, int grid) {
    std::string line = Mean(screen, area);
    // A grid of 1 would only repeat the mean of the whole area, so it adds no cells.
    for (int row = 0; grid > 1 && row < grid; ++row) {
        for (int column = 0; column < grid; ++column) {
            // Each cell runs from its own edge to the next cell's, both rounded down, so the cells
            // leave no gap and do not overlap: a width of 10 in 3 columns has edges at 0, 3, 6 and
            // 10. An area needs at least `grid` pixels each way, as an empty cell makes Mean
            // throw.
            const int x = area.x + area.width * column / grid, y = area.y + area.height * row / grid;
            line += " " + Mean(screen, {x, y, area.x + area.width * (column + 1) / grid - x,
                                        area.y + area.height * (row + 1) / grid - y});
        }
    }
    // Printed only once it is complete, so an area that throws leaves no partial line.
    std::puts(line.c_str());
}

} // namespace

int main(int argc, char** argv) {
    try {
        const char* save = nullptr;
        int grid = 1;
        std::vector<Area> regions;
        // The whole command line is read before the display is opened. An option without its value
        // falls through to the usage error, and a grid that is not a number counts as 0 and is
        // raised to 1.
        for (int i = 1; i < argc; ++i) {
            const std::string argument = argv[i];
            Area region{};
            if (argument == "--save" && i + 1 < argc)
                save = argv[++i];
            else if (argument == "--grid" && i + 1 < argc)
                grid = std::clamp(std::atoi(argv[++i]), 1, 16);
            else if (std::sscanf(argv[i], "%d,%d,%d,%d", &region.x, &region.y, &region.width, &region.height) == 4 &&
                     region.width > 0 && region.height > 0)
                regions.push_back(region);
            else
                throw std::runtime_error("usage: morvane-screen-probe [--save FILE.png] [--grid N] [X,Y,W,H ...]");
        }
        const std::unique_ptr<Display, int (*)(Display*)> display(XOpenDisplay(nullptr), XCloseDisplay);
        if (!display)
            throw std::runtime_error("cannot open the display");
        // One grab serves the file and all the means, so they show the same moment.
        const Picture screen = Grab(*display);
        // Saved before the means are taken, so the picture is there even when an area throws.
        if (save)
            SavePng(screen, save);
        for (const Area& region : regions)
            PrintMeans(screen, region, grid);
        return EXIT_SUCCESS;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "morvane-screen-probe: %s\n", error.what());
        return EXIT_FAILURE;
    }
}

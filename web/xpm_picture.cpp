/*
 * Converts part of an XPM image, given as its array of strings, into SVG text. It reads the
 * header, builds a table from pixel key to colour, then scans row by row and gathers runs of equal
 * pixels into one path string per colour. A header that can't be read or a column range outside
 * the image throws std::invalid_argument.
 */
#include "web/xpm_picture.h"

#include <map>
#include <sstream>
#include <stdexcept>

namespace web {

std::string XpmToSvg(const char* const* xpm, int left, int width, bool keyTransparent) {
    int imageWidth = 0;
    int height = 0;
    int colours = 0;
    int perPixel = 0;
    std::istringstream header(xpm[0]);
    header >> imageWidth >> height >> colours >> perPixel;
    if (!header || left < 0 || width <= 0 || left + width > imageWidth) {
        throw std::invalid_argument("not an XPM image of that width");
    }
    std::map<std::string, std::string> colourOf;  // key → "#RRGGBB"
    for (int i = 1; i <= colours; ++i) {
        const std::string line = xpm[i];
        // The key is the first perPixel characters and the colour is what follows the last space:
        // with one character per pixel, "a c #FF0000" gives "a" → "#FF0000".
        colourOf[line.substr(0, perPixel)] = line.substr(line.rfind(' ') + 1);
    }
    const auto pixel = [&](int x, int y) {
        // Pixel rows follow the header string and the colour strings, so with 4 colours row 0 is
        // xpm[5].
        return std::string(xpm[1 + colours + y]).substr(static_cast<std::size_t>((left + x) * perPixel), perPixel);
    };
    const std::string transparent = keyTransparent ? pixel(0, height - 1) : std::string();

    // One path per colour, each run of a row one rectangle.
    std::map<std::string, std::string> paths;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width;) {
            const std::string key = pixel(x, y);
            int run = 1;
            while (x + run < width && pixel(x + run, y) == key) {
                ++run;
            }
            if (key != transparent) {
                // A run of 3 pixels from x = 2 in row 5 adds "M2 5h3v1h-3z". A key absent from the
                // colour table makes at() throw std::out_of_range.
                paths[colourOf.at(key)] +=
                    "M" + std::to_string(x) + " " + std::to_string(y) + "h" + std::to_string(run) + "v1h-" +
                    std::to_string(run) + "z";
            }
            x += run;
        }
    }
    std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(width) + "\" height=\"" +
                      std::to_string(height) + "\" viewBox=\"0 0 " + std::to_string(width) + " " +
                      std::to_string(height) + "\" shape-rendering=\"crispEdges\" aria-hidden=\"true\">";
    for (const auto& [colour, path] : paths) {
        svg += "<path fill=\"" + colour + "\" d=\"" + path + "\"/>";
    }
    return svg + "</svg>";
}

}  // namespace web

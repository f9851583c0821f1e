/*
 * Colour arithmetic for the menus. mix blends two 0xBBGGRR colours channel by channel. lightened
 * converts a colour to hue, lightness and saturation with RgbParaHls, scales the lightness, and
 * converts back with HlsParaRgb.
 */
#include "controls/menucolours.h"

#include "controls/roundhalfeven.h"

#include <algorithm>

namespace
{

void RgbParaHls(int r, int g, int b, float& h, float& l, float& s)
{
    const float rf = r / 255.0f;
    const float gf = g / 255.0f;
    const float bf = b / 255.0f;
    const float mx = std::max({rf, gf, bf});
    const float mn = std::min({rf, gf, bf});
    // The hue comes out in sixths of a turn, from -1 to 5. Red as the largest channel gives -1 to
    // 1, green gives 1 to 3, and blue gives 3 to 5.
    l = (mx + mn) / 2.0f;
    // A grey has no hue and no saturation.
    if (mx == mn) {
        s = 0.0f;
        h = 0.0f;
        return;
    }
    const float d = mx - mn;
    s = l <= 0.5f ? d / (mx + mn) : d / (2.0f - mx - mn);
    if (rf == mx)
        h = (gf - bf) / d;
    else if (gf == mx)
        h = 2.0f + (bf - rf) / d;
    else
        h = 4.0f + (rf - gf) / d;
}

void HlsParaRgb(float h, float l, float s, int& r, int& g, int& b)
{
    float rf = l;
    float gf = l;
    float bf = l;
    if (s != 0.0f) {
        // This rebuilds the smallest and largest channel from lightness and saturation, undoing
        // the saturation formula of RgbParaHls.
        const float mn = l > 0.5f ? l - (1.0f - l) * s : (1.0f - s) * l;
        const float mx = 2.0f * l - mn;
        const float d = mx - mn;
        // The hue's range picks the largest channel. A negative hue means red is largest and blue
        // lies above green.
        if (h < 1.0f) {
            rf = mx;
            if (h < 0.0f) {
                gf = mn;
                bf = mn - h * d;
            } else {
                bf = mn;
                gf = mn + h * d;
            }
        } else if (h < 3.0f) {
            gf = mx;
            if (h < 2.0f) {
                bf = mn;
                rf = mn - (h - 2.0f) * d;
            } else {
                rf = mn;
                bf = mn + (h - 2.0f) * d;
            }
        } else {
            bf = mx;
            if (h < 4.0f) {
                rf = mn;
                gf = mn - (h - 4.0f) * d;
            } else {
                gf = mn;
                rf = mn + (h - 4.0f) * d;
            }
        }
    }
    // Halves round to even; for example 127.5 becomes 128.
    r = static_cast<int>(roundHalfEven(rf * 255.0));
    g = static_cast<int>(roundHalfEven(gf * 255.0));
    b = static_cast<int>(roundHalfEven(bf * 255.0));
}

} // namespace

namespace MenuColours
{

quint32 mix(quint32 a, quint32 b, int weight)
{
    quint32 result = 0;
    // Shifts 0, 8 and 16 are red, green and blue, so the top byte of the result is always 0.
    for (int shift = 0; shift <= 16; shift += 8) {
        // For example, weight 128 with a channel of 255 in a and 0 in b gives 255 * 128 / 255 =
        // 128.
        const double channel =
            ((a >> shift) & 0xFF) * weight / 255.0 + ((b >> shift) & 0xFF) * (255 - weight) / 255.0;
        // The clamp keeps each channel within 0..255 even for a weight outside 0..255.
        result |= quint32(std::clamp<long long>(roundHalfEven(channel), 0, 255)) << shift;
    }
    return result;
}

quint32 lightened(quint32 color)
{
    float h = 0;
    float l = 0;
    float s = 0;
    // The low byte is red.
    RgbParaHls(int(color & 0xFF), int((color >> 8) & 0xFF), int((color >> 16) & 0xFF), h, l, s);
    // White has lightness 1 and becomes 0.8, which is 204 in each channel. A mid lightness of 0.5
    // becomes 0.6, and the product is capped at 1.
    if (l > 0.99f)
        l *= 0.8f;
    else
        l = std::min(1.0f, l * 1.2f);
    int r = 0;
    int g = 0;
    int b = 0;
    HlsParaRgb(h, l, s, r, g, b);
    return quint32(r) | (quint32(g) << 8) | (quint32(b) << 16);
}

} // namespace MenuColours

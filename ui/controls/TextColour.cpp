/*
 * Measures contrast from the luminances of two colours and, where text would read poorly, searches
 * for the least mix with white or black that passes. ReadableOn uses ContrastRatio both for its
 * early return and for each step of the search.
 */
#include "ui/controls/TextColour.h"

#include <algorithm>
#include <cmath>

namespace dorvane {

namespace {

double Linear(double channel)
{
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

double Luminance(const QColor& colour)
{
    const QColor rgb = colour.toRgb();
    return 0.2126 * Linear(rgb.redF()) + 0.7152 * Linear(rgb.greenF()) + 0.0722 * Linear(rgb.blueF());
}

}  // namespace

double ContrastRatio(const QColor& first, const QColor& second)
{
    const double a = Luminance(first);
    const double b = Luminance(second);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

QColor ReadableOn(const QColor& wanted, const QColor& background)
{
    if (ContrastRatio(wanted, background) >= ReadableContrast)
        return wanted;
    // Mixing towards white (or black) changes the luminance monotonically,
    // so the least mixing that reads well is found by halving the interval.
    const bool lighten = Luminance(background) < 0.18;
    const QColor end = lighten ? QColor(Qt::white) : QColor(Qt::black);
    const QColor from = wanted.toRgb();
    const auto mix = [&](double share) {
        return QColor::fromRgbF(float(from.redF() + (end.redF() - from.redF()) * share),
                                float(from.greenF() + (end.greenF() - from.greenF()) * share),
                                float(from.blueF() + (end.blueF() - from.blueF()) * share));
    };
    // `high` is a share that passes from the start: on a background below 0.18, white gives more
    // than 1.05 / 0.23, about 4.57; from 0.18 up, black gives at least 0.23 / 0.05 = 4.6.
    double low = 0.0;
    double high = 1.0;
    for (int step = 0; step < 20; ++step) {
        const double middle = (low + high) / 2;
        (ContrastRatio(mix(middle), background) >= ReadableContrast ? high : low) = middle;
    }
    // Twenty halvings leave an interval of about a millionth; `high` is its passing end, while
    // `low` may fall just short.
    return mix(high);
}

}  // namespace dorvane

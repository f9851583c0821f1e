/*
 * Orders rectangles as a reader takes them and applies that order to widgets and their tab chain.
 * order sorts indexes by top and then by left, cuts them into lines, each starting at its topmost
 * place, and sorts each line by left. sorted runs order on the widgets' geometries, and chainTabs
 * links the given widgets pairwise in the tab order.
 */
#include "controls/readingorder.h"

#include <QWidget>

#include <algorithm>
#include <numeric>

std::vector<int> ReadingOrder::order(const std::vector<QRect>& places)
{
    std::vector<int> byTop(places.size());
    std::iota(byTop.begin(), byTop.end(), 0);
    // After this sort the first index of every line is its topmost place, or the leftmost one
    // among equal tops.
    std::stable_sort(byTop.begin(), byTop.end(), [&](int a, int b) {
        const QRect& pa = places[size_t(a)];
        const QRect& pb = places[size_t(b)];
        return pa.top() != pb.top() ? pa.top() < pb.top() : pa.left() < pb.left();
    });

    std::vector<int> result;
    result.reserve(places.size());
    auto line = byTop.begin();
    while (line != byTop.end()) {
        const QRect& first = places[size_t(*line)];
        // An empty place still has its top: it stands on the line it starts.
        const int bottom = first.top() + std::max(1, first.height());
        // Since byTop is sorted by top, the line runs up to the first place whose top reaches the
        // first place's bottom: with a top of 10 and a height of 20, a top of 28 joins the line
        // and a top of 30 starts the next.
        const auto end =
            std::find_if(line, byTop.end(), [&](int i) { return places[size_t(i)].top() >= bottom; });
        std::vector<int> row(line, end);
        // The sort is stable, so places with equal lefts keep their top-to-bottom order.
        std::stable_sort(row.begin(), row.end(),
                         [&](int a, int b) { return places[size_t(a)].left() < places[size_t(b)].left(); });
        result.insert(result.end(), row.begin(), row.end());
        line = end;
    }
    return result;
}

std::vector<QWidget*> ReadingOrder::sorted(const std::vector<QWidget*>& widgets)
{
    std::vector<QRect> places;
    places.reserve(widgets.size());
    for (const QWidget* widget : widgets)
        places.push_back(widget->geometry());
    std::vector<QWidget*> result;
    result.reserve(widgets.size());
    for (int i : order(places))
        result.push_back(widgets[size_t(i)]);
    return result;
}

void ReadingOrder::chainTabs(const std::vector<QWidget*>& widgets)
{
    // With fewer than two widgets nothing is chained.
    for (size_t i = 1; i < widgets.size(); ++i)
        QWidget::setTabOrder(widgets[i - 1], widgets[i]);
}

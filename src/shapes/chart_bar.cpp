/*
 * Builds and edits bar charts. make_bar_chart moves the arguments into BarChartParams and checks
 * them in a fixed order, returning the first failure. It then fills in default labels and the
 * automatic maximum. add_bar and set_bar_value change a made chart in place and call rescale, so
 * an automatic max_value follows the data. bar_chart_pieces turns the params into two axes, an
 * optional title and, for each bar, a rectangle and texts; it repeats the room check because
 * add_bar can leave a chart whose gaps fill the width.
 */
#include "shapes/chart_bar.hpp"

#include <algorithm>
#include <limits>

#include "engine/checks.hpp"
#include "shapes/chart_text.hpp"
#include "shapes/number_pieces.hpp"

namespace korvel {

namespace {

// Used by construction and by both edits. The finite check runs first, so a NaN never reaches the
// < 0 test.
Status check_bar_value(float value, std::string_view field) {
    if (auto s = check_finite(value, field); !s) return s;
    if (value < 0.0f) return value_error("BarChart currently expects non-negative values");
    return {};
}

// The n - 1 gaps must leave some width: width 1.4 with gap 0.02 and 3 bars uses 0.04 for gaps and
// passes, but 71 bars use exactly 1.4 and fail, since equality would make every bar zero wide.
// Needs at least one value, because size() - 1 is unsigned.
Status check_room(const BarChartParams& chart) {
    const float gaps = static_cast<float>(chart.values.size() - 1) * chart.bar_gap;
    if (chart.width <= gaps) return value_error("BarChart.bar_gap leaves no room for bars");
    return {};
}

void rescale(BarChartParams& chart) {
    // Only an automatic maximum moves; a fixed max_value stays put, and taller bars are clamped to
    // full height when drawn. The floor of 1 keeps max_value positive when every value is 0:
    // values {0, 0} give 1, and values {0.5, 3} give 3. Needs a non-empty values.
    if (chart.automatic_maximum) chart.max_value = std::max(1.0f, std::ranges::max(chart.values));
}

}  // namespace

Result<BarChartParams> make_bar_chart(BarChartArguments&& a) {
    // Recorded before the labels are unwrapped, since afterwards a given empty list and no list
    // look the same.
    const bool labels_given = a.labels.has_value();
    // With no max_value given, 0 is stored and automatic_maximum is set, so rescale overwrites it
    // at the end.
    BarChartParams chart{std::move(a.values), std::move(a.labels).value_or(std::vector<std::string>{}),
                       std::move(a.title), a.bar_color, a.axis_color, a.label_color, a.cx, a.cy, a.width, a.height,
                       a.max_value.value_or(0.0f), a.thickness, a.label_size, a.bar_gap, a.show_values,
                       !a.max_value.has_value()};
    // Checked first because rescale and check_room both need at least one value.
    if (chart.values.empty()) return value_error("BarChart.values cannot be empty");
    for (auto [value, field] : {std::pair{chart.cx, "BarChart.cx"}, std::pair{chart.cy, "BarChart.cy"}}) {
        if (auto s = check_finite(value, field); !s) return std::unexpected(s.error());
    }
    for (auto [value, field] : {std::pair{chart.width, "BarChart.width"}, std::pair{chart.height, "BarChart.height"},
                                std::pair{chart.thickness, "BarChart.thickness"},
                                std::pair{chart.label_size, "BarChart.label_size"}}) {
        if (auto s = check_positive(value, field); !s) return std::unexpected(s.error());
    }
    if (auto s = check_finite(chart.bar_gap, "BarChart.bar_gap"); !s) return std::unexpected(s.error());
    if (chart.bar_gap < 0.0f) return value_error("BarChart.bar_gap must be >= 0");
    // Each value is checked with its index in the field name, such as "BarChart.values[2]"; the
    // first bad value stops construction.
    for (std::size_t i = 0; i < chart.values.size(); ++i) {
        const std::string field = "BarChart.values[" + std::to_string(i) + "]";
        if (auto s = check_bar_value(chart.values[i], field); !s) return std::unexpected(s.error());
    }
    // Missing labels become the indices "0" to "n-1", while given labels must be exactly one per
    // value.
    if (!labels_given) {
        chart.labels.clear();
        for (std::size_t i = 0; i < chart.values.size(); ++i) chart.labels.push_back(std::to_string(i));
    } else if (chart.labels.size() != chart.values.size()) {
        return value_error("BarChart.labels length must match values length");
    }
    // Runs after every value has passed its check, so an automatic maximum comes only from finite,
    // non-negative values; the positive check then rejects a given max_value of 0 or less.
    rescale(chart);
    if (auto s = check_positive(chart.max_value, "BarChart.max_value"); !s) return std::unexpected(s.error());
    if (auto s = check_room(chart); !s) return std::unexpected(s.error());
    return chart;
}

Status add_bar(BarChartParams& chart, float value, std::optional<std::string> label) {
    if (auto s = check_bar_value(value, "BarChart.value"); !s) return s;
    // The default label uses the count before the push, so the new bar at index n is labelled "n".
    chart.labels.push_back(label ? std::move(*label) : std::to_string(chart.values.size()));
    chart.values.push_back(value);
    rescale(chart);
    return check_room(chart);
}

Status set_bar_value(BarChartParams& chart, std::uint64_t index, float value) {
    if (auto s = check_bar_value(value, "BarChart.value"); !s) return s;
    // The value is checked before the index. No room check is needed, because replacing a value
    // leaves the bar count unchanged.
    if (index >= chart.values.size()) return value_error("BarChart.set_value index out of range");
    chart.values[index] = value;
    rescale(chart);
    return {};
}

Result<shapes::Pieces> bar_chart_pieces(const BarChartParams& chart) {
    // Repeated here because add_bar keeps a bar even when the gaps then fill the width, which
    // would make bar_width zero or negative below.
    if (auto s = check_room(chart); !s) return std::unexpected(s.error());
    const std::size_t n = chart.values.size();
    const float w = chart.width;
    const float h = chart.height;
    const float left = chart.cx - w / 2.0f;
    const float bottom = chart.cy - h / 2.0f;
    const float top = chart.cy + h / 2.0f;
    const float ls = chart.label_size;

    // Sized up front and filled in place: no piece is moved.
    const std::size_t per_bar = chart.show_values ? 3 : 2;
    // Count: two axes, an optional title, then 2 or 3 pieces per bar; 3 bars with no values shown
    // and no title give 2 + 6 = 8.
    shapes::Pieces pieces((chart.title.empty() ? 2 : 3) + n * per_bar);
    std::size_t next = 0;
    pieces[next++] = prim::Line{left, bottom, chart.cx + w / 2.0f, bottom, chart.thickness, chart.axis_color};
    if (!chart.title.empty()) {
        pieces[next++] = centred_text(chart.cx, top + 1.1f * ls, ls, chart.label_color, chart.title);
    }
    pieces[next++] = prim::Line{left, bottom, left, top, chart.thickness, chart.axis_color};

    // Example: width 1.4, 3 bars and gap 0.02 give bar_width (1.4 - 0.04) / 3 ≈ 0.453 and pitch ≈
    // 0.473, so bar i is centred at left + 0.227 + i × 0.473.
    const float bar_width = (w - static_cast<float>(n - 1) * chart.bar_gap) / static_cast<float>(n);
    const float pitch = bar_width + chart.bar_gap;
    for (std::size_t i = 0; i < n; ++i) {
        const float v = chart.values[i];
        // A value above max_value reaches only the box top: with max 4 and h 0.8, v 2 gives 0.4
        // and v 6 gives 0.8.
        const float bar_height = std::clamp(v / chart.max_value, 0.0f, 1.0f) * h;
        const float x = left + bar_width / 2.0f + static_cast<float>(i) * pitch;
        // A zero bar stays a sliver so the rectangle remains valid.
        pieces[next++] = prim::Rectangle{x, bottom + bar_height / 2.0f, bar_width, std::max(bar_height, 1e-6f),
                                         chart.bar_color};
        // Labels sit 0.8 label heights under the baseline; value texts sit 0.65 label heights
        // above each bar's top.
        pieces[next++] = centred_text(x, bottom - 0.8f * ls, ls, chart.label_color, chart.labels[i]);
        if (chart.show_values) {
            pieces[next++] = centred_text(x, bottom + bar_height + 0.65f * ls, ls, chart.label_color,
                                          compact_number_text(v, std::numeric_limits<std::int64_t>::min(),
                                                              std::numeric_limits<std::int64_t>::max()));
        }
    }
    return pieces;
}

}  // namespace korvel

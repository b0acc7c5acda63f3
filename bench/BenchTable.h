#pragma once
// One row of the benchmark's table, in the columns sweep_bench prints: the ratios of the
// rounds (median, min, max) and, beside them only, the medians of what was divided.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace bench {

inline double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    std::size_t n = v.size();
    return n == 0 ? 0 : n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

inline std::string thousands(long long n)
{
    std::string digits = std::to_string(n), s;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i && (digits.size() - i) % 3 == 0 && digits[i - 1] != '-')
            s += ',';
        s += digits[i];
    }
    return s;
}

// What was divided in each round: `top[i] / bottom[i]`, shown as medians in `unit`
// ("ms" for seconds shown as milliseconds, "MB" for bytes shown as megabytes).
struct Measure {
    std::string label;
    std::vector<double> values;
};

inline std::string shown(const Measure& m, const char* unit)
{
    char text[96];
    double v = median(m.values);
    if (std::string(unit) == "MB")
        std::snprintf(text, sizeof text, "%s %.1f MB", m.label.c_str(), v / 1e6);
    else
        std::snprintf(text, sizeof text, "%s %.1f ms", m.label.c_str(), v * 1000);
    return text;
}

inline void printRow(const std::string& place, const std::string& work, const std::string& ratio, const Measure& top,
                     const Measure& bottom, const char* unit = "ms")
{
    std::vector<double> ratios;
    for (std::size_t i = 0; i < top.values.size() && i < bottom.values.size(); ++i)
        ratios.push_back(top.values[i] / bottom.values[i]);
    if (ratios.empty())
        return;
    std::printf("| %s | %s | %s | %.3f | %.3f | %.3f | %s, %s |\n", place.c_str(), work.c_str(), ratio.c_str(),
                median(ratios), *std::min_element(ratios.begin(), ratios.end()),
                *std::max_element(ratios.begin(), ratios.end()), shown(top, unit).c_str(), shown(bottom, unit).c_str());
    std::fflush(stdout);
}

} // namespace bench

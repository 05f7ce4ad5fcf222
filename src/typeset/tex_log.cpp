/*
 * Picks from TeX's output the first error line, which starts with "!", and the first later line
 * giving the input line where TeX stopped, joined by a newline.
 */
#include "typeset/tex_log.hpp"

#include <cctype>

#include "engine/utf8.hpp"

namespace korvel {
namespace {

// "l.6 $\undefinedmacro": where TeX stopped, by input line.
bool is_context_line(std::string_view line) {
    return line.size() > 2 && line.starts_with("l.") && std::isdigit(static_cast<unsigned char>(line[2]));
}

}  // namespace

std::string tex_error_lines(std::string_view output) {
    std::string found;
    bool have_error = false;
    while (!output.empty()) {
        const std::size_t end = output.find('\n');
        const std::string_view line = output.substr(0, end);
        output = end == std::string_view::npos ? std::string_view() : output.substr(end + 1);
        if (!have_error && line.starts_with("!")) {
            found = line;
            have_error = true;
        } else if (have_error && is_context_line(line)) {
            found += '\n';
            found += line;
            // The search ends at that context line. With no error line the result is empty, and
            // with no context line it is the error line alone.
            break;
        }
    }
    return std::string(trim_unicode_whitespace(found));
}

}  // namespace korvel

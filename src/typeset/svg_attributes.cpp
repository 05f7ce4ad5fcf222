/*
 * Finds element tags and attribute values in SVG text by plain substring search, with no XML
 * parsing. element_tags cuts out each tag's text, and find_attribute picks a quoted value from it.
 * attribute_number then runs that value through the SVG tokenizer and keeps its first number.
 */
#include "typeset/svg_attributes.hpp"

#include <cstddef>

#include "typeset/svg_tokens.hpp"

namespace korvel {
namespace {

bool is_xml_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

}  // namespace

std::optional<std::string_view> find_attribute(std::string_view tag_text, std::string_view name) {
    if (name.empty()) return std::nullopt;
    // Each occurrence is tried in turn: in ` id="a" d="M0 0"` the d inside id is skipped and the
    // second one yields M0 0. The first whole-word match with "=" right after the name decides,
    // even when its quote is missing.
    for (std::size_t at = tag_text.find(name); at != std::string_view::npos; at = tag_text.find(name, at + 1)) {
        const std::size_t equals = at + name.size();
        const bool whole_word = at == 0 || is_xml_space(tag_text[at - 1]);
        if (!whole_word || equals >= tag_text.size() || tag_text[equals] != '=') continue;
        const std::size_t open = equals + 1;
        if (open >= tag_text.size() || (tag_text[open] != '"' && tag_text[open] != '\'')) return std::nullopt;
        const std::size_t close = tag_text.find(tag_text[open], open + 1);
        if (close == std::string_view::npos) return std::nullopt;
        return tag_text.substr(open + 1, close - open - 1);
    }
    return std::nullopt;
}

std::expected<std::optional<float>, std::string> attribute_number(std::string_view tag_text, std::string_view name) {
    const std::optional<std::string_view> value = find_attribute(tag_text, name);
    if (!value) return std::nullopt;
    auto tokens = tokenize_svg(*value);
    if (!tokens) return std::unexpected(std::move(tokens.error()));
    for (const SvgToken& token : *tokens) {
        // Command letters are skipped, so width="10px" gives 10.
        if (token.kind == SvgToken::Kind::Number) return token.number;
    }
    return std::nullopt;
}

std::vector<std::string_view> element_tags(std::string_view document, std::string_view opening) {
    std::vector<std::string_view> tags;
    for (std::size_t at = document.find(opening); at != std::string_view::npos;) {
        const std::size_t begin = at + opening.size();
        const std::size_t close = document.find('>', begin);
        const std::size_t end = close == std::string_view::npos ? document.size() : close;
        tags.push_back(document.substr(begin, end - begin));
        // A tag with no closing ">" runs to the end of the document and ends the search.
        at = end < document.size() ? document.find(opening, end + 1) : std::string_view::npos;
    }
    return tags;
}

}  // namespace korvel

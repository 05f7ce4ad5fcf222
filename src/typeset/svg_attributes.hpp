#pragma once
// Element and attribute access by plain text search, as the outline reader needs it.
#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace korvel {

// The value of the first `name="..."` or `name='...'` in the tag text. The name counts only
// as a whole word: at the start of the text or after white space, so `d` is not found inside
// `id` nor `width` inside `stroke-width`. Absent when the first match has no opening quote
// right after the "=" or no closing quote of the same kind.
std::optional<std::string_view> find_attribute(std::string_view tag_text, std::string_view name);

// The first number of the attribute's value (command letters such as units are dropped), or
// none when the attribute is absent or holds no number; tokenizer errors are passed on.
std::expected<std::optional<float>, std::string> attribute_number(std::string_view tag_text, std::string_view name);

// The tag texts of the elements that start with `opening` (such as "<path"): each runs from just
// after the opening to the next ">" (or the end of the document). The search for the next
// element resumes after that tag, so tag texts never overlap and reading stays linear.
std::vector<std::string_view> element_tags(std::string_view document, std::string_view opening);

}  // namespace korvel

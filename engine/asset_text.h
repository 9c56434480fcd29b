// Small helpers shared by the readers of the text asset formats (sprites,
// fonts, sounds, music): splitting lines into words, strict numbers, and one
// warning line per problem naming the file and line.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pk::asset_text {

std::vector<std::string> split_lines(const std::string& text);
std::vector<std::string> words(std::string_view line);
std::string_view trim(std::string_view s);
// A comment or an empty line (outside frame rows).
bool is_blank(std::string_view line);
// The whole word as a number, or nothing (no trailing junk, finite only).
std::optional<double> number(const std::string& w);
std::optional<int> integer(const std::string& w);
// "pelko: FILE:LINE: MESSAGE" on standard error; counts every warning.
void warn(const std::string& file, int line, const std::string& msg);
int warnings();
// Moves `i` to the next line that starts a block of `keyword`, passing over
// blank lines and reporting any other line; false at the end of the text.
bool next_block(const std::vector<std::string>& lines, size_t& i, std::string_view keyword,
                const std::string& file);
// After a bad block that began at line `start` with `keyword`: the index just
// past its "end" line, or of the next block's first line, whichever comes first.
size_t skip_block(const std::vector<std::string>& lines, size_t i, size_t start,
                  std::string_view keyword);

}  // namespace pk::asset_text

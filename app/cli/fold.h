#pragma once
// Folding of Windows-1252 text the way a crossword grid reads it: accents dropped,
// ligatures spelt out, capitals in lower case (é è ê ë → e, œ → oe, Ç → c, ...).
#include <string>
#include <string_view>

std::string FoldForGrid(std::string_view windows1252);

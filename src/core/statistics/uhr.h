#pragma once

#include <QString>

#include <functional>

namespace korvanta {

// The current local time as "YYYY-MM-DD HH:MM:SS", seconds truncated.
QString _jetzt();

} // namespace korvanta

// A clock that can be replaced in tests.
using Uhr = std::function<QString()>;

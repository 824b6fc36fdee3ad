#pragma once

namespace I18N {

// The languages the program speaks. Russian is the program's own; English is the second.
enum class TLanguage { Russian, English };

} // namespace I18N

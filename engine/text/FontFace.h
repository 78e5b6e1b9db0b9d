// The two faces the interface draws with: regular and bold.
#pragma once

namespace engine {

enum class FontFace { Regular, Bold };

} // namespace engine

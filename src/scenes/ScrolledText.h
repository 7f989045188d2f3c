#pragma once
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"

namespace pz::parts {

// A long text in a viewport that scrolls by dragging or the mouse wheel:
// "# " lines are headings, every other line a paragraph, wrapped to the
// viewport's width. The viewport object is returned; its "Content" moves.
GameObject* MakeScrolledText(const std::string& name, GameObject* parent, const std::vector<std::string>& lines,
                             Vector2 viewSize, Vector3 at);

// The lines of a text file of the game's assets (at most 64 KiB); a file
// that cannot be read gives `fallback` as its one line, with a log line.
std::vector<std::string> ReadAssetLines(const std::string& relativePath, const std::string& fallback);

}  // namespace pz::parts

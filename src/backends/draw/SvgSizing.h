#pragma once
#include <string>

namespace pz {

// The size a picture was drawn at: its viewBox, else its width and height.
bool ReadSvgSize(const std::string& svg, float& width, float& height);

// The same picture with its root sized `width`×`height` pixels and stretched
// to fill them (the viewBox is kept, or added from the original size), so the
// SVG loader rasterises it at exactly the size it is drawn. False when the
// text has no <svg> root or no size to start from.
bool ResizeSvg(const std::string& svg, int width, int height, std::string& out);

// Rows `top`…`top + rows - 1` of that sized picture as a picture of their own,
// `width`×`rows` pixels, so a large picture can be rasterised in bands.
bool ResizeSvgRows(const std::string& svg, int width, int height, int top, int rows, std::string& out);

}  // namespace pz

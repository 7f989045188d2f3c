#pragma once
#include "backends/draw/DrawList.h"

namespace pz {

// A drawer of a frame's draw list: Paint hands it every item in drawing
// order (the scene, the interface with its scrolled lists' viewports, the
// effects placed in an interface over it); the drawer says how each is drawn.
class DrawListPainter {
public:
    virtual ~DrawListPainter() = default;

protected:
    void Paint(const DrawList& list);

    virtual void DrawSprite(const SceneItem& sprite) = 0;
    virtual void DrawMesh(const SceneItem& mesh) = 0;
    virtual void DrawParticles(const SceneItem& effect) = 0;
    // What follows draws only within this canvas rectangle (a viewport, origin
    // in the middle, y up) until the next ClipTo or Unclip; false: nothing of it shows.
    virtual bool ClipTo(Vector2 center, Vector2 size) = 0;
    virtual void Unclip() = 0;
    virtual void DrawGraphic(const UiItem& graphic) = 0;
};

}  // namespace pz

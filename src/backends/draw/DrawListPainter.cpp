/*
 * Walks a collected list once and calls the drawer's virtual methods for each item, with one local
 * flag remembering whether a clip is in force.
 */
#include "backends/draw/DrawListPainter.h"

namespace pz {

void DrawListPainter::Paint(const DrawList& list) {
    for (const SceneItem& it : list.scene()) {
        switch (it.kind) {
            case SceneItem::Kind::Sprite: DrawSprite(it); break;
            case SceneItem::Kind::Mesh: DrawMesh(it); break;
            case SceneItem::Kind::Particles: DrawParticles(it); break;
        }
    }
    bool clipping = false;
    for (const UiItem& u : list.interface()) {
        if (u.clipped) {
            if (!ClipTo(u.clipCenter, u.clipSize)) continue;
            clipping = true;
        } else if (clipping) {
            Unclip();
            clipping = false;
        }
        DrawGraphic(u);
    }
    // The last item may have been a clipped one; without this the effects below would be cut to
    // its viewport.
    if (clipping) Unclip();
    // A sparkle placed in an interface would vanish behind its pictures.
    for (const SceneItem& it : list.overInterface()) DrawParticles(it);
}

}  // namespace pz

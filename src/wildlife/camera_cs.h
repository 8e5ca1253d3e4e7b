#pragma once
// The creature viewer's camera: orbits (mode 0), chases (1) or looks at (2) one creature of
// `target`, draws the key help and the settings panel with the immediate-mode GUI, counts the
// frame rate and draws its own camera in wireframe when asked. The shown creature's skins, eyes,
// level of detail, scale and AI switch are read from and written to its creature controller,
// but only for the creature it recognises (its first child is named "Comp").
#include <string>
#include <vector>

#include "platform/math/math.h"
#include "platform/object/component.h"
#include "platform/object/ref.h"

namespace hunt {

template <class T> class Reflect;
class CreatureController;
class Transform;

class camera_cs : public Behaviour {
public:
    static void reflect(Reflect<camera_cs>& r);

    Ref<CreatureController> comp;  // controller of the shown creature, once recognised
    int cammode = 0;               // 0 free orbit, 1 chase, 2 look-at
    bool wireframe = false;
    bool gui = false;              // the left panel is shown
    float yadd = 2;                // camera height over the creature, in units of its scale
    float distance = 5;            // reference distance: zoom never comes nearer than this
    float zoom = -7;               // the scroll wheel moves it by 2; zoom - distance is the offset
    float x = 0, y = 12;           // orbit yaw and pitch, degrees
    Vec3 distanceVector{0, 0, 0};  // camera offset in the orbit frame
    float timer = 0, frame = 0, fps = 0;
    std::vector<Ref<Transform>> target;  // the creatures that can be shown
    std::string name, infos;
    int lod = -1, body = 0, eyes = 0;
    int dino = 0;                  // index into target
    float scale = 0.25f;
    bool load = false;             // the shown creature's settings have been read
    bool AI = true;

private:
    void update() override;
    void onGUI() override;
    void onPreRender() override;
    void onPostRender() override;

    /// target[dino], or the last creature shown when that slot is bad (warned once), or nullptr.
    Transform* shown();
    void drawPanel(Transform* c);

    Ref<Transform> m_lastShown;
    bool m_warnedEmpty = false;
    int m_warnedIndex = -1;
    Ref<Transform> m_warnedNoController;
};

}  // namespace hunt

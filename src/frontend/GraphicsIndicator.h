#pragma once
// The graphics panel's indicators: a button whose image shows `onSprite` while its setting is on
// and the sprite it was authored with otherwise. The three quality presets light at the engine's
// levels 0, 3 and 5 (the presets the menu applies); the lens-flare switch also toggles and stores
// "LensFlares".
#include "platform/object/component.h"
#include "platform/object/ref.h"

namespace hunt {

template <class T> class Reflect;
class Image;
class Sprite;

class GraphicsIndicator : public Behaviour {
public:
    Sprite* onSprite = nullptr;
    Sprite* offSprite = nullptr;  // the image's sprite at creation

protected:
    template <class T> static void reflectIndicator(Reflect<T>& r);
    void awake() override;
    void update() override;
    virtual bool isOn() const = 0;

    Image* m_image = nullptr;  // on this object: lives as long as the behaviour
};

/// Lit while the engine runs at quality level `Level`.
template <int Level> class GraphicsPreset : public GraphicsIndicator {
protected:
    bool isOn() const override;
};

class GraphicsLow : public GraphicsPreset<0> {
public:
    static void reflect(Reflect<GraphicsLow>& r);
};
class GraphicsMedium : public GraphicsPreset<3> {
public:
    static void reflect(Reflect<GraphicsMedium>& r);
};
class GraphicsHigh : public GraphicsPreset<5> {
public:
    static void reflect(Reflect<GraphicsHigh>& r);
};

/// The lens-flare switch: "LensFlares" 1 = on (created as 0).
class GraphicsLensFlares : public GraphicsIndicator {
public:
    static void reflect(Reflect<GraphicsLensFlares>& r);
    void Check();

protected:
    void awake() override;
    bool isOn() const override;
};

}  // namespace hunt

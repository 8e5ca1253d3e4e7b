#pragma once
// Marks a scene whose game parts are not built yet: it loads and says so in the log.
#include <string>

#include "platform/object/component.h"

namespace hunt {

template <class T> class Reflect;

class ScenePlaceholder : public Behaviour {
public:
    static void reflect(Reflect<ScenePlaceholder>& r);
    std::string note;  ///< what the scene will hold

protected:
    void start() override;
};

}  // namespace hunt

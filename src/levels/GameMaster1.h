#pragma once
// Runs one timed mountain level: a countdown in play, a fixed damage figure, the wallet on the
// pause panel, and two end panels that only its delayed tasks open (the course's finish and
// failure triggers start them). Completing level n unlocks mountain level n + 1.
#include <string>

#include "platform/object/component.h"
#include "platform/object/ref.h"
#include "platform/runtime/task.h"

namespace hunt {

template <class T> class Reflect;
class GameObject;
class Text;

class GameMaster1 : public Behaviour {
public:
    static void reflect(Reflect<GameMaster1>& r);

    // ---- settings ----
    Ref<GameObject> GamePlayPanel;
    Ref<GameObject> PausePanel;
    Ref<GameObject> GameOverPanel;
    Ref<GameObject> LevelCompletPanel;
    Ref<GameObject> LoadingSplash;  // hidden once before the first frame
    Ref<Text> TimerTex;
    Ref<Text> damageText;
    Ref<Text> scoreText;  // the wallet on the pause panel

    // ---- state ----
    std::string PanelName;  // the panel on show drives every panel's active flag, each frame
    float TimeLeft = 0;     // seconds; 1000 from creation on, and it may go below zero
    float damage = 0;       // shown in damageText; 100 from creation on
    bool togle = false;     // the audio has not yet been muted on an end panel
    int level = 0;          // the mountain level being played, from LevelNumberM

    // ---- operations ----
    void PausedHere();
    void SettingClicked();
    void SettingBackClicked();
    void Resume();
    void Restart();
    void MenuBack();
    void Next();
    void Continue();
    void RateUS();

    // ---- delayed tasks ----
    Task WaitFroWhile();
    Task WaitFroWhileOver();

private:
    void awake() override;
    void start() override;
    void update() override;

    void showOnly(const Ref<GameObject>& panel);
    void endPanel(const Ref<GameObject>& panel);
    void setAllMuted(bool muted);
    void enableAllListeners();

    std::string m_narratedPanel;
};

}  // namespace hunt

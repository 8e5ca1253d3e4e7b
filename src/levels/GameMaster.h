#pragma once
// Runs one hunt level: switches on the creature group of the chosen level, counts the creatures
// tagged "Flesh" every frame, shows health and the countdown, and moves between four panel states
// (playing, paused, game over, level complete). Completing the level unlocks the next one of every
// hunt mode. The object carrying it is named "GameManager": dying creatures find it by that name.
#include <string>
#include <string_view>
#include <vector>

#include "platform/ads/video_ad_service.h"
#include "platform/object/component.h"
#include "platform/object/ref.h"
#include "platform/runtime/task.h"

namespace hunt {

template <class T> class Reflect;
class GameObject;
class Text;
class Image;
class FPSPlayer;
class Material;

class GameMaster : public Behaviour {
public:
    static void reflect(Reflect<GameMaster>& r);

    // ---- settings ----
    Ref<GameObject> GamePlayPanel;
    Ref<GameObject> PausePanel;
    Ref<GameObject> GameOverPanel;
    Ref<GameObject> LevelCompletPanel;
    Ref<GameObject> Instructions;   // hidden by ClickHereToContinue
    Ref<GameObject> LoadingSplash;  // hidden once before the first frame
    Ref<Text> enemyLeft;
    std::vector<Ref<GameObject>> enemyLevels;  // one creature group per level; index 0 = level 1
    Ref<Text> TimerTex;
    float TimeLeft = 0;  // seconds; a hunt mode that selects a level sets 500
    Ref<Text> HealthText;
    Ref<Image> healthimage;  // filled: hit points / 100
    Ref<FPSPlayer> PlayerHealth;
    Material* day = nullptr;    // skybox of "modernDay"
    Material* night = nullptr;  // skybox of "modernNight"
    Ref<GameObject> Rain;       // on only at night
    Ref<GameObject> StartPoint; // where GameOverResume puts the player back
    /// The game-over panel's continue button: hidden after a time-out, when continuing cannot help.
    Ref<GameObject> GameOverResumeButton;

    // ---- state ----
    std::string PanelName;  // the panel on show drives every panel's active flag, each frame
    int totalEnemy = 0;     // recounted each frame; dying creatures subtract 1 early
    float health = 0;       // the player's hit points, copied each frame
    bool togle = false;     // the end-panel video may still be requested
    int modrenLevelDay = 0;
    int modernLevelNight = 0;
    int ancientLevel = 0;

    // ---- operations ----
    void ClickHereToContinue();
    void PausedHere();
    void SettingClicked();
    void SettingBackClicked();
    void Resume();
    void Restart();
    void MenuBack();
    void Next();
    void OnGun();
    void Continue();
    void RateUS();
    void OpenPromoPage1();
    void OpenPromoPage2();
    void OpenPromoPage3();
    void ShowRewardedAd();
    void HandleShowResult(ShowResult result);
    void GameOverResume();

    // ---- delayed tasks ----
    Task WaitFroWhile();
    Task LoadMenu();

private:
    void awake() override;
    void start() override;
    void update() override;
    void onDisable() override;

    void handleBackKey();

    void selectLevel(int k);
    void selectWildLevel();
    void showOnly(const Ref<GameObject>& panel);
    void runCountdown();
    void unlockNextLevels();
    void setAllMuted(bool muted);
    void enableAllListeners();
    void narrateStart(std::string_view mode);
    void narratePanelChange();
    std::string clock() const;

    std::string m_narratedPanel;    // the panel the run's account last told of
    std::string m_newlyUnlocked;    // level keys the unlock step set for the first time, for the account
    std::string_view m_wildPrefix;  // unlock keys of the wild environment being played ("L", "JL"), else empty
    int m_wildLevel = -1;           // its level's index into enemyLevels, -1 when none was chosen
};

}  // namespace hunt

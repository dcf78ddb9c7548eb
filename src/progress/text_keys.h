/*
 * Compile-time names for the texts that code looks up itself, grouped by where they appear: the
 * menu, the settings pages, the comfort page, a level's banners and the portrait notice. A
 * constant holds a key, not the words to show, and the note behind it names the slots its text
 * takes. `kCodeTextKeys` gathers the same constants into one array, so a new key has to be entered
 * twice, once as a constant and once in that list. Some constants share their names with store
 * keys in `tf::progress`, so the namespace decides which is meant.
 */
#pragma once
/// The keys of the text tables (assets/text/<language>/*.json) that code fills in itself:
/// the words a component writes at run time and those the front end draws. Scene data
/// names its own keys beside its texts. Slots in braces are filled by the writer.
///
/// `kCodeTextKeys` lists every one, so that a test can hold each language to them.

#include <array>

namespace tf::progress::text {

// The menu.
inline constexpr const char* kLocked = "menu.locked";            ///< {level}
// The form without a time. `kNoLivesUntil` has a {time} slot, so the writer picks between the two
// by whether it has a time to give.
inline constexpr const char* kNoLives = "lives.none";            ///<
inline constexpr const char* kNoLivesUntil = "lives.noneUntil";  ///< {time}
// Three whole texts with a key each, not one text with a number slot. A language needs all three,
// since each stands in `kCodeTextKeys`.
inline constexpr const char* kAdWaiting1 = "ads.waiting1";       ///<
inline constexpr const char* kAdWaiting2 = "ads.waiting2";       ///<
inline constexpr const char* kAdWaiting3 = "ads.waiting3";       ///<
inline constexpr const char* kAdSkipped = "ads.skipped";         ///<
inline constexpr const char* kAdFailed = "ads.failed";           ///<
// The settings pages.
inline constexpr const char* kMusicVolume = "volume.music";          ///< {percent}
// `tf::progress::kEffectsVolume` has the same name but is the store key "settings.effectsVolume".
// Code that opens both namespaces with using-directives finds the bare name ambiguous and must
// qualify it; the same goes for `kMusicVolume`.
inline constexpr const char* kEffectsVolume = "volume.effects";      ///< {percent}
inline constexpr const char* kSwitchOn = "switch.on";                ///<
inline constexpr const char* kSwitchOff = "switch.off";              ///<
inline constexpr const char* kControlsSizeAll = "controls.sizeAll";  ///< {percent}
// Takes two slots, and both must be filled. `kControlShownNames` holds keys too, so a control's
// name has to be looked up in the current language before it can be shown.
inline constexpr const char* kControlsSizeOne = "controls.sizeOne";  ///< {control} {percent}
// Spelled exactly like the store key of the same name, as is `kControlsMirror`. The string alone
// does not tell a text from a stored value; what matters is whether it is looked up in the text
// tables or in the store.
inline constexpr const char* kControlsOpacity = "controls.opacity";  ///< {percent}
inline constexpr const char* kControlsMirror = "controls.mirror";    ///< {state}
inline constexpr const char* kControlsBattery = "controls.battery";  ///< {state}
/// The controls by the order of `kControlNames` (control_layout.h).
inline constexpr std::array<const char*, 7> kControlShownNames{
    "controls.left",   "controls.right", "controls.jump", "controls.attack",
    "controls.wizard", "controls.crow",  "controls.wolf"};
// The comfort page.
inline constexpr const char* kComfortMotion = "comfort.motion";  ///< {state}
inline constexpr const char* kComfortText = "comfort.text";      ///< {state}
inline constexpr const char* kComfortShapes = "comfort.shapes";  ///< {state}
inline constexpr const char* kComfortTimer = "comfort.timer";    ///< {state}
inline constexpr const char* kComfortGhost = "comfort.ghost";    ///< {state}
// A level's banners.
inline constexpr const char* kTryAgain = "level.tryAgain";    ///<
inline constexpr const char* kLastLife = "level.lastLife";    ///<
// The only one of the three life counts without an {n} slot: its wording has to say "none" by
// itself. `kLivesOne` and `kLivesMany` are separate keys so that a language can word singular and
// plural differently.
inline constexpr const char* kLivesNone = "level.livesNone";  ///<
inline constexpr const char* kLivesOne = "level.livesOne";    ///< {n}
inline constexpr const char* kLivesMany = "level.livesMany";  ///< {n}
inline constexpr const char* kNextLife = "level.nextLife";    ///< {time}
inline constexpr const char* kRunTime = "level.time";         ///< {time}
inline constexpr const char* kBestTime = "level.bestTime";    ///< {time}
// The front end's portrait notice.
inline constexpr const char* kTurnPhone = "app.turnPhone";  ///<
inline constexpr const char* kLandscape = "app.landscape";  ///<

// The size is written out: 32 single constants and the 7 control names make 39. An extra entry
// without a larger size does not compile, but a larger size without its entry does, and leaves a
// null pointer at the end. The order differs from the declarations above (the comfort keys and the
// two times come last), so look for a missing key by name, not by position.
inline constexpr std::array<const char*, 39> kCodeTextKeys{kLocked,
                                                           kNoLives,
                                                           kNoLivesUntil,
                                                           kAdWaiting1,
                                                           kAdWaiting2,
                                                           kAdWaiting3,
                                                           kAdSkipped,
                                                           kAdFailed,
                                                           kMusicVolume,
                                                           kEffectsVolume,
                                                           kSwitchOn,
                                                           kSwitchOff,
                                                           kControlsSizeAll,
                                                           kControlsSizeOne,
                                                           kControlsOpacity,
                                                           kControlsMirror,
                                                           kControlsBattery,
                                                           kControlShownNames[0],
                                                           kControlShownNames[1],
                                                           kControlShownNames[2],
                                                           kControlShownNames[3],
                                                           kControlShownNames[4],
                                                           kControlShownNames[5],
                                                           kControlShownNames[6],
                                                           kTryAgain,
                                                           kLastLife,
                                                           kLivesNone,
                                                           kLivesOne,
                                                           kLivesMany,
                                                           kNextLife,
                                                           kTurnPhone,
                                                           kLandscape,
                                                           kComfortMotion,
                                                           kComfortText,
                                                           kComfortShapes,
                                                           kComfortTimer,
                                                           kComfortGhost,
                                                           kRunTime,
                                                           kBestTime};

}  // namespace tf::progress::text

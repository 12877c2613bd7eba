// The menus: the right-click menus of the story, the replays and the gift
// menu, and the debug menu bar.
#include <strings.h>

#include "resources/Resources.h"

namespace {

using plat::ui::Menu;
using plat::ui::MenuItem;

constexpr MenuItem kSeparator{};

// The right-click menus: one popup with the five items, greyed as each
// situation allows.
Menu ContextMenu(bool saveLoadGrayed, bool systemGrayed, MenuItem fourth) {
  return Menu{{{"だみー",
                {{"SAVE", 40004, saveLoadGrayed},
                 {"LOAD", 40005, saveLoadGrayed},
                 {"SYSTEM", 40006, systemGrayed},
                 fourth,
                 {"ゲームを終了する", 40008, false}}}}};
}

constexpr MenuItem kToTitle{"タイトル画面へ戻る", 40007, false};

struct NamedMenu {
  const char* name;
  Menu menu;
};

const NamedMenu kNamedMenus[] = {
    {"IDR_MENU_2", ContextMenu(true, true, kToTitle)},
    {"IDR_MENU_2S", ContextMenu(true, false, kToTitle)},
    {"IDR_MENU_2GI", ContextMenu(true, true, {"ギフトメニューに戻る", 40013, false})},
    {"IDR_MENU_2EV", ContextMenu(true, false, {"シーン鑑賞へ戻る", 40012, false})},
    {"IDR_MENU_2E", ContextMenu(false, false, kToTitle)},
    {"IDR_MENU_2G", ContextMenu(true, false, kToTitle)},
};

const Menu kDebugMenuBar{{
    {"デバッグ用",
     {{"ラベルジャンプ", 40001, false},
      kSeparator,
      {"イベントジャンプ", 40003, false},
      kSeparator,
      {"メモリーＣＧ・イベントフラグを全てＯＮにする", 40009, false},
      kSeparator}},
    {"変数関係",
     {{"スイッチ情報", 40002, false},
      kSeparator,
      {"監視ウインドウ", 40011, false},
      kSeparator,
      {"監視リスト初期化", 40015, false}}},
}};

}  // namespace

const Menu* FindMenu(const char* name) {
  if (name == nullptr) return nullptr;
  for (const NamedMenu& m : kNamedMenus) {
    if (strcasecmp(m.name, name) == 0) return &m.menu;
  }
  return nullptr;
}

const Menu* FindMenu(int number) { return number == 104 ? &kDebugMenuBar : nullptr; }

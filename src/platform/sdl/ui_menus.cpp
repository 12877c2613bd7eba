// Popup menus and the menu bar, drawn in the game window.
#include <imgui.h>

#include <string>
#include <vector>

#include "platform/sdl/imgui_layer.h"
#include "platform/sdl/sdl_window.h"
#include "platform/text.h"
#include "platform/ui.h"

namespace plat {
namespace {

// Menu texts are converted from CP932 and drawn with Dear ImGui, which wants them anew each frame.
// A popup runs in its own modal loop until an item is chosen or it closes, while the menu bar is
// drawn from the pointer its window holds. Both post the chosen id as kMsgCommand, so an item with
// id 0 could never report a choice.
struct Item {
  std::string text;  // UTF-8, empty for a separator
  int id;
  bool grayed;
};

std::vector<Item> ItemsOf(const ui::MenuPopup& popup) {
  std::vector<Item> items;
  for (const ui::MenuItem& item : popup.items) {
    items.push_back({item.text ? Cp932ToUtf8(item.text) : std::string(), item.id, item.grayed});
  }
  return items;
}

// The items of an open menu; the id of the one chosen, or 0.
int DrawItems(const std::vector<Item>& items) {
  int chosen = 0;
  for (size_t i = 0; i < items.size(); ++i) {
    const Item& item = items[i];
    if (item.text.empty()) {
      ImGui::Separator();
      continue;
    }
    // The index keeps items with equal texts apart for ImGui.
    ImGui::PushID(static_cast<int>(i));
    if (ImGui::MenuItem(item.text.c_str(), nullptr, false, !item.grayed)) chosen = item.id;
    ImGui::PopID();
  }
  return chosen;
}

}  // namespace

int ui::TrackPopupMenu(Window* owner, const MenuPopup& popup, int screenX, int screenY) {
  Window* host = IsWindowAlive(owner) ? owner->host : nullptr;
  if (!sdl::UiReady(host)) return 0;
  const std::vector<Item> items = ItemsOf(popup);
  float x = 0, y = 0;
  sdl::ScreenToLogical(host, screenX, screenY, &x, &y);
  bool opened = false, closed = false;
  int chosen = 0;
  sdl::RunModal(
      host,
      [&] {
        // Opened on the first frame only: opening it each frame would bring a closed popup back,
        // and the loop would not end.
        if (!opened) ImGui::OpenPopup("##popup");
        opened = true;
        ImGui::SetNextWindowPos(ImVec2(x, y), ImGuiCond_Appearing);
        if (!ImGui::BeginPopup("##popup")) {
          closed = true;  // a click elsewhere
          return;
        }
        chosen = DrawItems(items);
        // BeginPopup then fails on the next frame, which sets closed and ends the loop with 0.
        if (ImGui::IsKeyPressed(ImGui::GetKeyIndex(ImGuiKey_Escape))) ImGui::CloseCurrentPopup();
        ImGui::EndPopup();
      },
      [&] { return closed || chosen != 0; });
  if (chosen != 0) PostMessage(owner, kMsgCommand, static_cast<WParam>(chosen), 0);
  return chosen;
}

// Keeps the pointer, not a copy, so the menu must outlive its use here; null takes the bar away.
// Windows drawn by another host are ignored.
void ui::SetMenuBar(Window* window, const Menu* menu) {
  if (!IsWindowAlive(window) || window->host != window) return;
  window->menuBar = menu;
  if (menu) sdl::UiReady(window);
  window->uiDirty = true;
}

void sdl::DrawMenuBar(Window* host) {
  if (host->menuBar == nullptr || !ImGui::BeginMainMenuBar()) return;
  for (size_t p = 0; p < host->menuBar->popups.size(); ++p) {
    const ui::MenuPopup& popup = host->menuBar->popups[p];
    ImGui::PushID(static_cast<int>(p));
    if (ImGui::BeginMenu(Cp932ToUtf8(popup.title).c_str())) {
      // A choice arrives as a command, as from a popup menu.
      if (const int chosen = DrawItems(ItemsOf(popup))) PostMessage(host, kMsgCommand, static_cast<WParam>(chosen), 0);
      ImGui::EndMenu();
    }
    ImGui::PopID();
  }
  ImGui::EndMainMenuBar();
}

}  // namespace plat

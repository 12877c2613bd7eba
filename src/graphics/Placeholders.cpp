// Stand-ins for the parts of the scene that are not built yet.
#include "graphics/G_Button.h"
#include "graphics/G_Image.h"
#include "graphics/G_Scene.h"

CharDirtyRect g_charDirtyRects[10][2];

int G_Image::Load(const char*) { return 0; }

G_Scene::G_Scene() : m_page(new G_Image) { m_page->Create(800, 600); }
G_Scene::~G_Scene() { delete m_page; }
void G_Scene::Reset() {}
G_Image* G_Scene::GetDisplayImage() { return m_page; }
G_Image* G_Scene::GetDrawImage() { return m_page; }

int G_Button::G_Button_Load(const char*, int, int) { return 1; }
void G_Button_Delete(G_Button** panel) {
  delete *panel;
  *panel = nullptr;
}

#include "game/track/create_pool_terrains.h"

#include <cctype>
#include <charconv>

#include "engine/core/engine.h"
#include "engine/core/prefab.h"
#include "engine/prefs/preference_store.h"
#include "engine/render/render_system.h"
#include "game/state/debug_controller.h"
#include "game/state/modules.h"
#include "game/track/terrain_code_list.h"
#include "game/track/terrain_information.h"
#include "game/track/terrain_pack.h"

using namespace mz;

namespace {

constexpr const char* kAssetVersionKey = "AssetVersion";
constexpr float kPackPoll = 0.5f;  // seconds between two progress reports of the pack download

}  // namespace

// Removes the "version: " markers and accepts the rest only if it is one whole number: "version:
// 12" with a line end gives 12, "version: 12 beta" gives 0. The blank belongs to the marker, so
// "version:12" also gives 0.
int ParseTerrainVersion(const std::string& reply) {
  if (reply.empty() || reply.find("version") == std::string::npos) return 0;
  std::string digits;
  const std::string marker = "version: ";
  for (size_t i = 0; i < reply.size();) {
    if (reply.compare(i, marker.size(), marker) == 0) {
      i += marker.size();
    } else {
      digits += reply[i++];
    }
  }
  // What is left must be a decimal integer; surrounding blanks and line ends are tolerated.
  size_t b = 0, e = digits.size();
  while (b < e && std::isspace(static_cast<unsigned char>(digits[b]))) ++b;
  while (e > b && std::isspace(static_cast<unsigned char>(digits[e - 1]))) --e;
  int value = 0;
  const char* first = digits.data() + b;
  const char* last = digits.data() + e;
  // std::from_chars accepts a minus sign but not a plus, so the plus is skipped by hand.
  if (first != last && *first == '+') ++first;
  auto [end, ec] = std::from_chars(first, last, value);
  // Overflow, trailing text and an empty number all end as 0, the same result as a reply without a
  // version.
  if (ec != std::errc() || end != last || first == last) return 0;
  return value;
}

void CreatePoolTerrains::Awake() {
  // The pools outlive the loading scene; only the root of a tree can be kept.
  if (!gameObject()->parentObject()) DontDestroyOnLoad(gameObject());
  indexLoad = 0;
  // A web object set beforehand is kept, so the downloads can be served by another source.
  if (!web) web = TerrainPackWeb::Engine();
}

// ---- fetching the pack --------------------------------------------------------------------------

void CreatePoolTerrains::StartLoading() {
  if (useLocalAsset) {
    CallStart();
    return;
  }
  StartCoroutine(CheckVersionAsset([this](int version) { CallBack(version); }));
}

Routine CreatePoolTerrains::CheckVersionAsset(std::function<void(int)> callBack) {
  std::shared_ptr<TerrainPackWeb::Request> request = web->Get(Modules::linkVersionData);
  float polled = 0;
  while (!request->done() && polled < Modules::maxTime) {
    co_await Seconds(Modules::requestTime);
    polled += Modules::requestTime;
  }
  // The request always ends: a server that goes silent is cut off by the web request's stall limit.
  Until finished([request] { return request->done(); });
  co_await finished;
  if (!request->answered()) {
    // No reply at all (no server, or one that stopped answering): the pack is not fetched and the
    // cached copy and its stored version are left as they are for a later launch.
    FailLoad("the version check got no answer: " + request->error());
    processLoad = 1.0f;
    co_return;
  }
  callBack(ParseTerrainVersion(request->isError() ? std::string() : request->text()));
}

void CreatePoolTerrains::CallBack(int version) {
  DebugController::Log("terrain pack version " + std::to_string(version));
  PreferenceStore& prefs = PreferenceStore::Get();
  if (prefs.GetInt(kAssetVersionKey, 0) != version) {
    web->ClearCache();
    prefs.SetInt(kAssetVersionKey, version);
    prefs.MarkDirty();
  }
  StartLoadOnline();
}

void CreatePoolTerrains::StartLoadOnline() {
  // The final report of 1.1 becomes 1.0, while a download progress of 1.0 shows as 0.9. The bar
  // therefore fills only after the pack has been parsed or given up; a progress of 0 gives -0.1.
  LoadBundle([this](float progress) { processLoad = progress - 0.1f; });
}

void CreatePoolTerrains::LoadBundle(std::function<void(float)> callProcess) {
  // The pack is held globally, so once it has been loaded a further call completes at once without
  // a download.
  if (!Modules::myAsset)
    StartCoroutine(IELoadBundle(std::move(callProcess)));
  else
    callProcess(1.1f);
}

Routine CreatePoolTerrains::IELoadBundle(std::function<void(float)> callProcess) {
  // A cache that never becomes ready (no data folder) must not hold the loading screen for ever.
  float waited = 0;
  while (!web->CacheReady()) {
    if (waited >= Modules::maxTime) {
      FailLoad("the download cache is not ready");
      callProcess(1.1f);
      co_return;
    }
    co_await NextFrame();
    waited += Time::deltaTime;
  }
  std::shared_ptr<TerrainPackWeb::Request> request =
      web->GetCached(Modules::linkLoadData + "Android/" + "terrainsdata", 0);
  while (!request->done()) {
    callProcess(request->progress());
    co_await Seconds(kPackPoll);
  }
  if (request->isError()) {
    FailLoad("download failed: " + request->error());
    callProcess(1.1f);
    co_return;
  }
  std::string why;
  std::optional<TerrainPack> pack = TerrainPack::Parse(request->text(), &why);
  if (!pack) {
    FailLoad("the pack cannot be read: " + why);
    callProcess(1.1f);
    co_return;
  }
  // Stored before the last report, so whoever sees processLoad at 1 finds the pack in place. The
  // failure paths likewise call FailLoad before they report.
  Modules::myAsset = std::make_shared<TerrainPack>(std::move(*pack));
  callProcess(1.1f);
}

void CreatePoolTerrains::FailLoad(std::string why) {
  // The included templates stay in listTypeTerrain; the bar completes so the game goes on.
  failLoadAsset = true;
  noteLoadAsset = std::move(why);
  DebugController::Log("terrain pack not used: " + noteLoadAsset);
}

// ---- building the pools -------------------------------------------------------------------------

void CreatePoolTerrains::UseTemplatesOfPack() {
  // Needs a loaded pack; CallStart tests myAsset before it calls this.
  const TerrainPack& pack = *Modules::myAsset;
  // Pack templates sit beside the included ones, asleep, until the pools are made from them.
  SceneObject* holder = gameObject()->GetChild("PackTemplates");
  if (!holder) {
    holder = gameObject()->scene()->CreateObject("PackTemplates", &gameObject()->transform());
    holder->SetActive(false);
  }
  std::vector<Ref<TerrainInformation>> templates;
  int fallbacks = 0;
  for (size_t i = 0; i < listNameTerrain.size(); ++i) {
    std::string why;
    TerrainInformation* t = pack.LoadTerrain(listNameTerrain[i], *gameObject()->scene(), &holder->transform(), &why);
    // The two lists are matched by index, so listLocalTerrain must keep the order of
    // listNameTerrain.
    if (!t && i < listLocalTerrain.size() && listLocalTerrain[i]) {
      t = listLocalTerrain[i].Get();
      ++fallbacks;
      DebugController::Log("terrain " + listNameTerrain[i] + " from the pack " + why + "; the included one is used");
    }
    // This may add a null entry when neither source has the template; BuildOne skips those.
    templates.emplace_back(t);
  }
  if (fallbacks > 0) noteLoadAsset = std::to_string(fallbacks) + " templates were taken from the game";
  listTypeTerrain = std::move(templates);
}

void CreatePoolTerrains::CallStart() {
  // Switches GetPercent from download progress to build progress, so the bar starts again from 0.
  indexLoad = 1;
  if (!useLocalAsset && Modules::myAsset) UseTemplatesOfPack();
  indexI = 0;
  indexJ = 0;
  totalObject = 0;
  runTime = 0;
  listTerrainNow.clear();
  listUseTerrain.clear();
  // Counts the codes of all scenes: scenes with 3, 0 and 2 codes give 5, the number of BuildOne
  // calls needed.
  for (const ListCodeTerrain& scene : listSceneTerrain) totalObject += static_cast<int>(scene.listTerrain.size());
  mesStart = true;
}

void CreatePoolTerrains::FixedUpdate() {
  // One copy per physics step spreads the cost of Instantiate over many steps. Without templates
  // nothing is built and the progress does not move.
  if (!mesStart || runTime >= totalObject || listTypeTerrain.empty()) return;
  BuildOne();
}

void CreatePoolTerrains::BuildOne() {
  // Scenes with no codes have nothing to make; they still get their (empty) pool.
  while (indexI < static_cast<int>(listSceneTerrain.size()) &&
         listSceneTerrain[static_cast<size_t>(indexI)].listTerrain.empty()) {
    listUseTerrain.emplace_back();
    ++indexI;
  }
  if (indexI >= static_cast<int>(listSceneTerrain.size())) return;
  const std::vector<std::string>& codes = listSceneTerrain[static_cast<size_t>(indexI)].listTerrain;
  const std::string& code = codes[static_cast<size_t>(indexJ)];

  TerrainInformation* instance = nullptr;
  for (const Ref<TerrainInformation>& t : listTypeTerrain) {
    TerrainInformation* tmpl = t.Get();
    if (!tmpl || tmpl->codeTerrain != code) continue;
    SceneObject* copy = Instantiate(tmpl->gameObject(), &gameObject()->transform());
    instance = copy ? copy->GetComponent<TerrainInformation>() : nullptr;
    if (instance) {
      instance->GetStart();
      copy->SetActive(false);
      // Its meshes and textures go to the GPU now, behind the bar, not at its first lay in a run.
      if (RenderSystem* render = RenderSystem::Current()) render->Prepare(*copy);
    }
    break;
  }
  listTerrainNow.emplace_back(instance);

  ++runTime;
  ++indexJ;
  if (indexJ >= static_cast<int>(codes.size())) {
    listUseTerrain.emplace_back(std::move(listTerrainNow));
    listTerrainNow.clear();
    ++indexI;
    indexJ = 0;
  }
}

float CreatePoolTerrains::GetPercent() {
  if (indexLoad == 0) return processLoad;
  // Avoids a division by zero: with no codes at all, the work counts as complete as soon as
  // CallStart has run.
  if (totalObject <= 0) return mesStart ? 1.0f : 0.0f;
  return static_cast<float>(runTime) / static_cast<float>(totalObject);
}

// Null also means that the scene's pool has not been built yet. The pointer can become invalid
// when listUseTerrain grows, so it must not be kept while building goes on.
const ListUseTerrain* CreatePoolTerrains::Pool(int indexScene) const {
  if (indexScene < 0 || indexScene >= static_cast<int>(listUseTerrain.size())) return nullptr;
  return &listUseTerrain[static_cast<size_t>(indexScene)];
}

const ListCodeTerrain* CreatePoolTerrains::Codes(int indexScene) const {
  if (indexScene < 0 || indexScene >= static_cast<int>(listSceneTerrain.size())) return nullptr;
  return &listSceneTerrain[static_cast<size_t>(indexScene)];
}

void CreatePoolTerrains::Visit(FieldVisitor& v) {
  v("listNameTerrain", listNameTerrain);
  v("listTypeTerrain", listTypeTerrain);
  // A scene's code list travels in its text form, one entry per scene.
  std::vector<std::string> scenes;
  for (const ListCodeTerrain& s : listSceneTerrain) scenes.push_back(JoinTerrainCodes(s.listTerrain));
  v("listSceneTerrain", scenes);
  // The visitor may have replaced the strings, so the lists are rebuilt from them whether it reads
  // or writes. Pointers obtained from Codes do not survive this.
  listSceneTerrain.clear();
  for (const std::string& s : scenes) listSceneTerrain.emplace_back(SplitTerrainCodes(s));
  // The pools (listUseTerrain) are made at run time and are not copied or stored.
  v("totalObject", totalObject);
  v("runTime", runTime);
  v("mesStart", mesStart);
  v("indexI", indexI);
  v("indexJ", indexJ);
  v("listTerrainNow", listTerrainNow);
  v("indexLoad", indexLoad);
  v("processLoad", processLoad);
  v("useLocalAsset", useLocalAsset);
  v("listLocalTerrain", listLocalTerrain);
  v("failLoadAsset", failLoadAsset);
  v("noteLoadAsset", noteLoadAsset);
}

// The animation viewer: builds the block runner, plays each of its clips through an Animation
// component frame by frame, and draws every frame from the side into a PNG strip per clip and one
// sheet of them all. With --print it lists a clip's sampled pose and events instead.
//
//   mizzletrek-anim-viewer --out DIR [--frames N] [--print CLIP]
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "block_figure.h"
#include "engine/anim/animation.h"
#include "engine/core/engine.h"
#include "side_view_raster.h"

namespace mz::sandbox {
namespace {

// One frame's size in pixels. At 58 pixels a unit the figure of about 2.2 units stands some 128
// pixels tall, and the 168 pixels above the ground line hold about 2.9 units.
constexpr int kCellWidth = 150;
constexpr int kCellHeight = 190;
constexpr float kPixelsPerUnit = 58;

struct Options {
  std::string out = "anim-viewer";
  int frames = 8;
  std::string print;
};

// An option given last without its value matches none of the branches and ends in the usage text,
// like an unknown one.
bool Parse(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--out" && i + 1 < argc) {
      o.out = argv[++i];
    } else if (a == "--frames" && i + 1 < argc) {
      // atoi gives 0 for text that is no number, which the range check below then refuses.
      o.frames = std::atoi(argv[++i]);
    } else if (a == "--print" && i + 1 < argc) {
      o.print = argv[++i];
    } else {
      std::fprintf(stderr,
                   "usage: mizzletrek-anim-viewer [--out DIR] [--frames N] [--print CLIP]\n"
                   "  draws every clip of the block runner, N frames each, into DIR/<clip>.png and\n"
                   "  DIR/sheet.png (default ./anim-viewer); --print lists one clip's pose over time\n");
      return false;
    }
  }
  // Two is the least because a once clip's step divides by n - 1.
  if (o.frames < 2 || o.frames > 64) {
    std::fprintf(stderr, "mizzletrek-anim-viewer: --frames takes 2 to 64\n");
    return false;
  }
  return true;
}

Image Draw(const BlockFigure& f) {
  // World z = 0 lands 82.5 pixels from the left and y = 0 on row 168, with 22 rows of road below.
  SideViewRaster r(kCellWidth, kCellHeight, kPixelsPerUnit, kCellWidth * 0.55f, kCellHeight - 22.0f);
  r.Clear();
  for (const BlockPart& p : f.parts)
    if (SceneObject* bone = f.root->GetChild(p.bone))
      r.AddBox(bone->transform().localToWorldMatrix(), p.center, p.size, p.color);
  // AddBox only queues faces, so before this the image shows nothing but the backdrop.
  r.Flush();
  return r.image();
}

// One row of the sheet. The name is also the PNG's file name, so two strips must not share one.
struct Strip {
  std::string name;
  std::vector<Image> frames;
};

/// Plays `clip` from its start and draws `n` frames: a once clip from its first pose to its last,
/// a loop over one lap.
Strip Film(Engine& engine, const BlockFigure& f, Animation& anim, const ClipHandle& clip, int n) {
  Strip s{clip->name(), {}};
  ResetPose(f);
  const float len = clip->length();
  // A loop's end is its first pose again, so the lap is cut into n steps and the end is not drawn.
  // In 8 frames a 0.6 s loop steps by 0.075 s and stops at 0.525, while a 0.6 s once clip steps by
  // about 0.086 s and reaches 0.6.
  const float dt = clip->wrapMode() == WrapMode::kLoop ? len / n : len / (n - 1);
  anim.Play(clip, {.wrapMode = clip->wrapMode()});
  engine.Frame(0);  // the frame it began in: the first pose
  s.frames.push_back(Draw(f));
  for (int i = 1; i < n; ++i) {
    engine.Frame(dt);
    s.frames.push_back(Draw(f));
  }
  return s;
}

/// The run, then a jump asked for with a short cross-fade, the way the runner starts its actions.
Strip FilmBlend(Engine& engine, const BlockFigure& f, Animation& anim, const ClipHandle& run,
                const ClipHandle& jump, int n) {
  Strip s{"RunToJumpFade", {}};
  ResetPose(f);
  anim.Play(run, {.wrapMode = WrapMode::kLoop});
  engine.Frame(0);
  // Brings the run to its second step, so the fade starts from a stride rather than from the
  // clip's first pose.
  engine.Frame(0.3f);
  anim.Play(jump, {.wrapMode = WrapMode::kOnce, .fadeLength = 0.15f});
  engine.Frame(0);
  s.frames.push_back(Draw(f));
  for (int i = 1; i < n; ++i) {
    // The 0.15 s fade takes three of these steps. The step does not depend on n: 8 frames end 0.35
    // s after the jump was asked for, 4 frames end just as the fade does.
    engine.Frame(0.05f);
    s.frames.push_back(Draw(f));
  }
  return s;
}

int PrintPose(Engine& engine, const BlockFigure& f, Animation& anim, const ClipHandle& clip, int n) {
  // Each table row is printed after its frame has run, so an event's line stands above the row of
  // the frame that passed it.
  anim.AddEventHandler([](const AnimationEvent& e) { std::printf("    event %s at %.3f\n", e.functionName.c_str(), e.time); });
  const char* bones[] = {"Hips", "Hips/Spine", "Hips/LegL", "Hips/LegL/ShinL", "Hips/LegR", "Hips/Spine/ArmL"};
  std::printf("%s: %.3f s, %s\n%7s %7s", clip->name().c_str(), clip->length(), WrapModeName(clip->wrapMode()), "time",
              "hips.y");
  for (const char* b : bones) std::printf(" %16s", b);
  std::printf("   (angles: degrees about x)\n");
  // Loops are stepped by n - 1 here as well, unlike in Film, so the rows span the whole length.
  const float dt = clip->length() / (n - 1);
  anim.Play(clip, {.wrapMode = clip->wrapMode()});
  for (int i = 0; i < n; ++i) {
    engine.Frame(i == 0 ? 0 : dt);
    AnimationState* st = anim.GetState(clip->name());
    std::printf("%7.3f %7.3f", st->time(), f.root->GetChild("Hips")->transform().localPosition().y);
    for (const char* b : bones) {
      float x = f.root->GetChild(b)->transform().localEulerAngles().x;
      // Folds angles above 180 to negative ones: 322 prints as -38, the way the forward swings are
      // keyed.
      std::printf(" %16.1f", x > 180 ? x - 360 : x);
    }
    std::printf("\n");
  }
  return 0;
}

// Returns 2 for an unknown clip name or an output folder that cannot be made, and 4 for a PNG that
// cannot be written.
int Run(const Options& o) {
  Engine engine;
  BlockFigure figure = BuildBlockFigure("Runner");
  auto* anim = figure.root->AddComponent<Animation>();
  std::vector<ClipHandle> clips = MakeFigureClips();

  if (!o.print.empty()) {
    // Both "Jump" and "FigureJump" find the same clip.
    for (const ClipHandle& c : clips)
      if (c->name() == o.print || c->name() == "Figure" + o.print) return PrintPose(engine, figure, *anim, c, o.frames);
    std::fprintf(stderr, "mizzletrek-anim-viewer: no clip named %s; the clips are:", o.print.c_str());
    for (const ClipHandle& c : clips) std::fprintf(stderr, " %s", c->name().c_str());
    std::fprintf(stderr, "\n");
    return 2;
  }

  std::error_code ec;
  std::filesystem::create_directories(o.out, ec);
  if (ec) {
    std::fprintf(stderr, "mizzletrek-anim-viewer: cannot make %s: %s\n", o.out.c_str(), ec.message().c_str());
    return 2;
  }
  std::vector<Strip> strips;
  for (const ClipHandle& c : clips) strips.push_back(Film(engine, figure, *anim, c, o.frames));
  // Counts on MakeFigureClips putting the run first and the jump second.
  strips.push_back(FilmBlend(engine, figure, *anim, clips[0], clips[1], o.frames));

  // With the default 8 frames, six clips and the fade strip make a sheet of 1200 by 1330 pixels.
  Image sheet(kCellWidth * o.frames, kCellHeight * static_cast<int>(strips.size()));
  for (size_t row = 0; row < strips.size(); ++row) {
    const Strip& s = strips[row];
    Image strip(kCellWidth * o.frames, kCellHeight);
    for (size_t i = 0; i < s.frames.size(); ++i) strip.Blit(s.frames[i], static_cast<int>(i) * kCellWidth, 0);
    sheet.Blit(strip, 0, static_cast<int>(row) * kCellHeight);
    std::string path = (std::filesystem::path(o.out) / (s.name + ".png")).string();
    if (!strip.WritePng(path)) {
      std::fprintf(stderr, "mizzletrek-anim-viewer: cannot write %s\n", path.c_str());
      // Strips saved before this one stay on disk, and the sheet is not written.
      return 4;
    }
    std::printf("row %zu: %-14s %s\n", row + 1, s.name.c_str(), path.c_str());
  }
  std::string path = (std::filesystem::path(o.out) / "sheet.png").string();
  if (!sheet.WritePng(path)) {
    std::fprintf(stderr, "mizzletrek-anim-viewer: cannot write %s\n", path.c_str());
    return 4;
  }
  std::printf("all rows: %s\n", path.c_str());
  return 0;
}

}  // namespace
}  // namespace mz::sandbox

int main(int argc, char** argv) {
  mz::sandbox::Options o;
  if (!mz::sandbox::Parse(argc, argv, o)) return 2;
  return mz::sandbox::Run(o);
}

#pragma once

#include <map>
#include <memory>
#include <string>
#include <tuple>

struct _TTF_Font;
typedef struct _TTF_Font TTF_Font;

namespace engine {

// The interface's typeface, DejaVu Sans (regular and bold), opened once per pixel size,
// weight and outline width. A missing font file is a RenderError naming the path and the
// package that provides it.
class FontLibrary {
 public:
  FontLibrary();
  ~FontLibrary();
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;

  // outline > 0: the face drawn as a stroke that many pixels wide around each glyph.
  TTF_Font* Font(int pixelSize, bool bold, int outline = 0);

  // Where the regular or bold face is looked for.
  static std::string FontPath(bool bold);

 private:
  struct Closer {
    void operator()(TTF_Font* font) const;
  };
  std::map<std::tuple<int, bool, int>, std::unique_ptr<TTF_Font, Closer>> m_Fonts;
};

}  // namespace engine

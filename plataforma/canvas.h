#pragma once

namespace plat {

// Drawing surface of the libraries (0.01 mm mapping with y upward, or pixels).
// Its operations arrive with the drawing of graphs and charts; until then the
// drawing entry points accept a canvas and draw nothing on a null one.
class Canvas {
  public:
    virtual ~Canvas() = default;
};

}  // namespace plat

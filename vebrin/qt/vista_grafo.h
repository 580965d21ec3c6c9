#pragma once

#include <QAbstractScrollArea>
#include <QImage>
#include <QPainter>
#include <functional>
#include <memory>

#include "plataforma/qt/qt_canvas.h"
#include "vebrin/documento.h"
#include "vebrin/vista.h"

// The scrolling window of one view: turns Qt's mouse, key and scroll events
// into calls on the view's controller and paints it through QtCanvas.
class VistaGrafo : public QAbstractScrollArea, public SuperficieVista {
  public:
    VistaGrafo(std::shared_ptr<CVebrinDoc> doc, QWidget* padre = nullptr);
    ~VistaGrafo() override;

    CVebrinView& Controlador() { return vista_; }
    const std::shared_ptr<CVebrinDoc>& Documento() const { return doc_; }

    // Called with the texts of status panes 1 and 2, and after every event
    // that may have changed the state of the commands.
    std::function<void(int, const std::string&)> alPanel;
    std::function<void()> alCambiar;

    plat::Canvas& Dc() override { return *dc_; }
    plat::Point PosicionScroll() const override;
    plat::Size TamanoScroll() const override { return tamano_; }
    void PonTamanoScroll(plat::Size pixeles) override;
    void DesplazaPor(plat::Size pixeles) override;
    void Repinta() override;
    void TextoPanel(int panel, const std::string& texto) override;
    bool PonDatos(const std::vector<std::uint8_t>& datos) override;
    int TomaDatos(std::vector<std::uint8_t>& datos) override;
    bool HayDatos() const override;
    bool PonImagen(plat::Size pixeles, const std::function<void(plat::Canvas&)>& dibuja) override;

    // Resolution of the window, dots per inch: the device of conversions.
    int PuntosPorPulgada() const { return imagen_.logicalDpiX(); }

  protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void scrollContentsBy(int dx, int dy) override;

  private:
    void AjustaBarras();
    void Cambio();

    std::shared_ptr<CVebrinDoc> doc_;
    // A one-pixel image at the window's resolution: the device of conversions.
    QImage imagen_;
    QPainter pintor_;
    std::unique_ptr<plat::QtCanvas> dc_;
    CVebrinView vista_;
    plat::Size tamano_;
    int observador_ = 0;
};

#pragma once

#include <QMainWindow>
#include <QStringList>
#include <map>
#include <memory>
#include <vector>

#include "vebrin/comandos.h"

class QAction;
class QDockWidget;
class QLabel;
class QPrinter;
class QToolBar;
class VentanaBarraColores;
class MarcoHijo;
class QMdiArea;
class QMenu;
class VistaGrafo;

// The editor's main window: MDI frame, menus and accelerators, status bar
// with its three panes, documents (new, open, recent files, dropped files,
// closing them all) and the dispatch of the commands to the active child
// window and its view.
class VentanaPrincipal : public QMainWindow {
  public:
    static constexpr int kRecientes = 4;

    VentanaPrincipal();
    ~VentanaPrincipal() override;

    // Opens a document, or brings forward the view of one already open. False
    // (with the message shown) when the file could not be opened.
    bool Abre(const QString& ruta);
    void Nuevo();
    MarcoHijo* HijoActivo() const;
    std::vector<MarcoHijo*> Hijos() const;
    VistaGrafo* VistaActiva() const;
    std::vector<VistaGrafo*> Vistas() const;
    QAction* Accion(int id) const;
    QLabel* Panel(int k) const { return paneles_[k]; }
    QToolBar* Herramientas() const { return herramientas_; }
    QDockWidget* Colores() const { return colores_; }
    VentanaBarraColores* BarraDeColores() const { return barraColores_; }
    QPrinter& Impresora();
    QStringList Recientes() const;
    // Refreshes the enabling and check marks of every command.
    void ActualizaAcciones();
    void Ejecuta(int id);
    // Printing with the print dialog, and the preview of the active view.
    void ImprimeActiva();
    void PresentaActiva();

  protected:
    void closeEvent(QCloseEvent* e) override;
    void dragEnterEvent(QDragEnterEvent* e) override;
    void dropEvent(QDropEvent* e) override;

  private:
    void AnadeHijo(MarcoHijo* hijo);
    void ConstruyeMenus();
    void ConstruyeBarras();
    void TitulaVentana();
    void LlenaMenu(QMenu* menu, const std::vector<cmd::Elemento>& items);
    void AnadeReciente(const QString& ruta);
    void LlenaRecientes();
    void TrasCerrar();

    QMdiArea* mdi_;
    std::map<int, QAction*> acciones_;
    QMenu* recientes_ = nullptr;
    QLabel* paneles_[3] = {};
    QToolBar* herramientas_ = nullptr;
    QDockWidget* colores_ = nullptr;
    VentanaBarraColores* barraColores_ = nullptr;
    std::unique_ptr<QPrinter> impresora_;
    int nuevos_ = 0;
    bool conDocumento_ = true;
};

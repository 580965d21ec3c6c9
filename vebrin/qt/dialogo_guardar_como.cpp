/*
 * Runs Qt's save dialog for a model and stores the chosen path in it; on cancel the model keeps
 * its proposed path.
 */
#include "vebrin/qt/dialogo_guardar_como.h"

#include <QFileDialog>
#include <QFileInfo>

void DialogoGuardarComo::Elige(const QString& elegida, const QString& filtro) {
    ruta = elegida;
    // The prefix matches the first entry of kFiltro, so the two must change together; "red.v2"
    // already has a suffix and stays unchanged.
    if (QFileInfo(ruta).suffix().isEmpty() && filtro.startsWith("Vebrin")) ruta += ".vbn";
}

plat::Answer EjecutaGuardarComo(plat::DialogModel& modelo, QWidget* padre) {
    auto& m = static_cast<DialogoGuardarComo&>(modelo);
    QString filtro;
    const QString elegida = QFileDialog::getSaveFileName(padre, DialogoGuardarComo::kTitulo, m.ruta,
                                                         DialogoGuardarComo::kFiltro, &filtro);
    if (elegida.isEmpty()) return plat::Answer::Cancel;
    m.Elige(elegida, filtro);
    return plat::Answer::Ok;
}

#pragma once

#include <map>
#include <optional>
#include <string>
#include <utility>

// The optimum schedule lengths of a set of graphs, as the Standard Task Graph
// Set gives them: CSV lines "50/rand0000.stg,m,L" (L the optimum on m
// processors) or "50/rand0000.stg,m,A,B" (A a lower bound, B the best length
// found); '#' lines, blank lines and a header line at the top are skipped.

struct Optimo {
    int valor = 0;        // the optimum, or a lower bound
    bool exacto = false;  // false: `valor` is a lower bound only
};

class TablaOptimos {
  public:
    // Adds the lines of `texto` (read from `ruta`, named in the messages); the
    // first line that is not of the form, as a Spanish message.
    std::optional<std::string> Lee(const std::string& texto, const std::string& ruta);
    // Reads the file `ruta`; the reason on failure.
    std::optional<std::string> LeeFichero(const std::string& ruta);

    // The entry of a graph file on `procesadores` processors: the one of the
    // longest name that ends its path at a '/' (or is all of it).
    std::optional<Optimo> Busca(const std::string& ruta, int procesadores) const;

    bool empty() const { return optimos_.empty(); }
    std::size_t size() const { return optimos_.size(); }

  private:
    std::map<std::pair<std::string, int>, Optimo> optimos_;
};

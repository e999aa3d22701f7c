#pragma once

#include <string>
#include <vector>

class DefinitionNeeds;
class DialogFactory;

// Holds the dialog definitions of `factory` to what the code asks of them: every definition need
// is made through the factory and must be of its kind, and every component it names must be
// found (Panel::findComponent) and be of its kind; every definition that makes an object of a
// kind with a need of its own must hold that need's components. Beside the declared needs, every
// "painterid" in the definitions must name a top-level definition that makes a frame painter,
// since the dialog asks for that one by name too.
//
// Returns one line per fault, "<definition id>: <what is wrong>"; none when all is well. The
// class registry must know every class the definitions name.
std::vector<std::string> checkDefinitionNeeds(const DefinitionNeeds& needs,
                                              const DialogFactory& factory);

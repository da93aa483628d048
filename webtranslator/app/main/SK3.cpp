// The web translator program: loads the options, registers its window messages and runs
// its main dialog until the user closes it.
//
//   SK3 [--remote-debugging-port=N]   (the DevTools port of the browser; 9222 by default)
#include "SK3Program.h"

#include "DisplayCheck.h"

#include <QApplication>

int main(int argc, char** argv)
{
    if (!platform::RequireDisplay("SK3"))
        return 1;
    QApplication app(argc, argv);
    return RunWebTranslator(SK3Options::FromArguments(argc, argv));
}

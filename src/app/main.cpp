// Start-up of the application: talix-control [--demo | --port PATH].
#include "ui/operator/talix_application.h"

int main(int argc, char** argv) {
    return talix::main(argc, argv);
}

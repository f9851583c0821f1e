// Filled in as the mainwindow library grows.

// Filled in as the controls library grows.

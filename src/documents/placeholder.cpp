// Filled in as the documents library grows.

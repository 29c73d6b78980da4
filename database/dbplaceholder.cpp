// The database layer's implementation follows.

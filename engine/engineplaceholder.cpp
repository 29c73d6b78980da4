// The drill engine follows.

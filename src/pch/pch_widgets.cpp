void veltrano_pch_widgets() {}

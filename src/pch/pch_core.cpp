void veltrano_pch_core() {}
